// make demo: the program on a copy of the bookshop's year that the build
// makes, as a newcomer tries it: no faulty booking, the search finds the
// rent, the sort puts the late vouchers in place, the ledger runs by date.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/session_steps.h"
#include "e2e/tmux_session.h"

namespace {

namespace fs = std::filesystem;

// The dates TT.MM. at the start of the screen's lines, as day + 100 * month.
std::vector<int> DateKeys(const std::string& screen) {
    std::vector<int> keys;
    for (const std::string& line : e2e::Lines(screen))
        if (line.size() > 6 && line[2] == '.' && line[5] == '.' && std::isdigit(line[0]) &&
            std::isdigit(line[4]))
            keys.push_back(std::stoi(line.substr(0, 2)) + 100 * std::stoi(line.substr(3, 2)));
    return keys;
}

TEST(Demo, EveryMenuOfTheSampleYearShowsSomething) {
    e2e::TmuxSession s;
    ASSERT_TRUE(s.Started());
    for (const char* name : {"FINORAK.STD", "FINORAK.B93"})
        fs::copy_file(fs::path(FINORAK_DEMO_BOOKS) / name, s.folder() / name);
    std::size_t count = fs::file_size(s.folder() / "FINORAK.B93") / 72 - 1;
    ASSERT_NO_FATAL_FAILURE(e2e::OpenBooks1993(s));

    auto backOnTheMainScreen = [&s](const std::string& gone) {
        return s.WaitForScreen([&gone](const std::string& screen) {
            return screen.find(gone) == std::string::npos &&
                   screen.find("Zeitraum: 01.01. - 31.12.1993") != std::string::npos;
        });
    };

    // Buchungen / Fehler suchen.
    s.Keys({"Right", "Right", "Enter"});
    ASSERT_TRUE(s.WaitForText("Fehler suchen")) << s.Screen();
    s.Keys({"Down", "Down", "Enter"});
    ASSERT_TRUE(s.WaitForText("Fehlersuche")) << s.Screen();
    s.Keys({"Space"});
    const std::string noFaults =
        "Keine Fehler bei der Überprüfung aller " + std::to_string(count) + " Buchungen entdeckt!";
    ASSERT_TRUE(s.WaitForText(noFaults)) << s.Screen();
    s.Keys({"Space"});
    ASSERT_TRUE(backOnTheMainScreen(noFaults)) << s.Screen();

    // Sonstiges / Sortieren (Datum): the drop-down keeps the item number of
    // the last choice, here the last item.
    s.Keys({"Right", "Right", "Enter"});
    ASSERT_TRUE(s.WaitForText("Sortieren (Datum)")) << s.Screen();
    s.Keys({"Enter"});
    ASSERT_TRUE(backOnTheMainScreen("Sortieren (Datum)")) << s.Screen();

    // Sonstiges / Buchungen Suchen: the rent of every month.
    s.Keys({"Enter"});
    ASSERT_TRUE(s.WaitForText("Sortieren (Datum)")) << s.Screen();
    s.Keys({"Up", "Enter"});
    ASSERT_TRUE(s.WaitForText("gesucht werden?")) << s.Screen();
    s.Type("Miete");
    s.Keys({"Enter"});
    ASSERT_TRUE(s.WaitForText("Summe der Bruttobeträge: 17400.00 DM")) << s.Screen();
    s.Keys({"Space"});
    ASSERT_TRUE(backOnTheMainScreen("Summe der")) << s.Screen();

    // Auswertung / Bankkonten: after the sort the bank account runs by date.
    s.Keys({"Left", "Enter"});
    ASSERT_TRUE(s.WaitForText("Bankkonten")) << s.Screen();
    s.Keys({"Down", "Down", "Down", "Down", "Down", "Down", "Enter"});
    ASSERT_TRUE(s.WaitForText("Welches Konto?")) << s.Screen();
    s.Keys({"2", "Enter"});
    ASSERT_TRUE(s.WaitForText("Girokonto Sparkasse")) << s.Screen();
    std::vector<int> keys = DateKeys(s.Screen());
    EXPECT_GE(keys.size(), 15u) << s.Screen();
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << s.Screen();
}

}  // namespace
