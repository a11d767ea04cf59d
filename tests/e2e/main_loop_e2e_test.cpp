// A first session in an empty folder: both data files made, the menu used,
// and the program left through "Ende".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "e2e/tmux_session.h"
#include "support/test_support.h"

namespace {

using e2e::SessionOptions;
using e2e::TmuxSession;

// Year 1993 in the current folder, both data files created on request.
void CreateBothFiles(TmuxSession& s) {
    ASSERT_TRUE(s.WaitForText("Kalenderjahr ?")) << s.Screen();
    s.Type("1993");
    s.Keys({"Enter"});
    ASSERT_TRUE(s.WaitForText("Laufwerk (ggf. mit Pfad):")) << s.Screen();
    s.Keys({"Enter"});
    ASSERT_TRUE(s.WaitForText("FINORAK.STD")) << s.Screen();
    s.Keys({"j"});
    ASSERT_TRUE(s.WaitForText("Taste ...")) << s.Screen();
    s.Keys({"Space"});
    ASSERT_TRUE(s.WaitForText("FINORAK.B93")) << s.Screen();
    s.Keys({"j"});
}

TEST(MainLoopSession, FirstStartCreatesTheFilesAndEndsThroughTheMenu) {
    testsupport::TempDir folder;
    SessionOptions options;
    options.directory = folder.path();
    TmuxSession s(options);
    ASSERT_TRUE(s.Started());

    CreateBothFiles(s);

    ASSERT_TRUE(s.WaitForText("Zeitraum: 01.01. - 31.12.1993")) << s.Screen();
    EXPECT_NE(s.Screen().find("Information   Stammdaten    Buchungen"), std::string::npos)
        << s.Screen();
    s.Keys({"e"});
    ASSERT_TRUE(s.WaitForText("DOS")) << s.Screen();
    s.Keys({"Down", "Enter"});

    auto status = s.WaitForExit();
    ASSERT_TRUE(status.has_value()) << s.Screen();
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(s.WaitForText("FINORAK Version 1.0")) << s.Screen();
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "FINORAK.STD"), 4476u);
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "FINORAK.B93"), 72u);
    // Nothing was printed, so there is no printer file either.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "LPT1.PRN"));
}

// Each printout through a command is a job of its own, complete as soon as
// the menu is back.
TEST(MainLoopSession, EachPrintoutIsOneJobOfThePrinterCommand) {
    testsupport::TempDir folder;
    std::filesystem::create_directory(folder.path() / "jobs");
    {
        std::ofstream manual(folder.path() / "FINORAK.TXT", std::ios::binary);
        manual << "Handbuch\r\n";
    }
    SessionOptions options;
    options.directory = folder.path();
    options.environment = {{"FINORAK_LPT1", "|cat > jobs/$$.tmp && mv jobs/$$.tmp jobs/$$.prn"}};
    TmuxSession s(options);
    ASSERT_TRUE(s.Started());
    CreateBothFiles(s);
    for (std::size_t job = 1; job <= 2; ++job) {
        SCOPED_TRACE(job);
        ASSERT_TRUE(s.WaitForText("Zeitraum: 01.01. - 31.12.1993")) << s.Screen();
        // "Handbuch drucken" is the third item of the first menu; the menu
        // keeps it for the second time.
        if (job == 1)
            s.Keys({"Enter", "Down", "Down", "Enter"});
        else
            s.Keys({"Enter", "Enter"});
        ASSERT_TRUE(s.WaitForText("FINORAK-Handbuch")) << s.Screen();
        ASSERT_TRUE(s.WaitForText("(J/N)?")) << s.Screen();
        s.Keys({"j"});
        ASSERT_TRUE(s.WaitForText("Zeitraum: 01.01. - 31.12.1993")) << s.Screen();
        std::size_t complete = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "jobs")) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::string bytes(std::istreambuf_iterator<char>(in), {});
            EXPECT_EQ(entry.path().extension(), ".prn");
            EXPECT_EQ(bytes, "Handbuch\r\n");
            ++complete;
        }
        EXPECT_EQ(complete, job);
    }
}

TEST(MainLoopSession, DosShellHandsTheTerminalOverAndComesBackToTheMenu) {
    testsupport::TempDir folder;
    SessionOptions options;
    options.directory = folder.path();
    options.environment = {{"COMSPEC", "/bin/sh"}};
    TmuxSession s(options);
    ASSERT_TRUE(s.Started());
    CreateBothFiles(s);
    ASSERT_TRUE(s.WaitForText("Zeitraum: 01.01. - 31.12.1993")) << s.Screen();

    // "DOS" is the first item of the last menu.
    s.Keys({"e", "Enter"});
    ASSERT_TRUE(s.WaitForText("Zurück zum Programm mit: EXIT")) << s.Screen();
    s.Type("echo im-shell-$((6*7))");
    s.Keys({"Enter"});
    ASSERT_TRUE(s.WaitForText("im-shell-42")) << s.Screen();
    s.Type("exit");
    s.Keys({"Enter"});

    // The main screen again, with the last menu selected: Enter drops it.
    ASSERT_TRUE(s.WaitForText("Zeitraum: 01.01. - 31.12.1993")) << s.Screen();
    s.Keys({"Enter"});
    ASSERT_TRUE(s.WaitForText("DOS")) << s.Screen();
    s.Keys({"Down", "Enter"});
    auto status = s.WaitForExit();
    ASSERT_TRUE(status.has_value()) << s.Screen();
    EXPECT_EQ(*status, 0);
}

}  // namespace
