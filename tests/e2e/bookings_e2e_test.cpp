// A user's booking session in a real terminal: three bookings entered, one
// changed and one deleted while paging back, and all of it found again after
// a restart.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "e2e/session_steps.h"
#include "e2e/tmux_session.h"
#include "store/records.h"
#include "support/master_data.h"
#include "support/test_support.h"

namespace {

using e2e::EndThroughTheMenu;
using e2e::SessionOptions;
using e2e::TmuxSession;

// Master data with the accounts the session books on, and an empty year.
void PrepareFiles(const std::filesystem::path& folder) {
    std::string master(store::kMasterDataSize, '\0');
    testsupport::PutText(master, 76, "14");
    testsupport::PutText(master, 82, "7");
    testsupport::PutText(master, 164, "Neutrales Konto");
    testsupport::PutText(master, 164 + 26 * 7, "Honorare");
    testsupport::PutText(master, 164 + 26 * 61, "Miete");
    testsupport::PutText(master, 3310, "Kasse");
    testsupport::WriteFile(folder / "FINORAK.STD", master);
    store::BookingRecord blank = store::BlankBooking();
    testsupport::WriteFile(
        folder / "FINORAK.B93",
        std::string(reinterpret_cast<const char*>(blank.bytes), store::kBookingSize));
}

// The eight fields, each ended by RETURN; the last one goes on to the next booking.
void EnterBooking(TmuxSession& s, const std::vector<std::string>& fields) {
    for (const std::string& field : fields) {
        if (!field.empty()) s.Type(field);
        s.Keys({"Enter"});
    }
}

// The stored fields of booking k, as "voucher|kind|date|amount|rate|account|money|text".
std::string StoredBooking(const std::string& file, int k) {
    std::string out;
    const int offsets[] = {0, 11, 13, 20, 31, 37, 41, 43};
    for (int offset : offsets) {
        std::size_t at = store::kBookingSize * static_cast<std::size_t>(k) + offset;
        if (!out.empty() || offset != 0) out += '|';
        out += file.substr(at + 1, static_cast<unsigned char>(file[at]));
    }
    return out;
}

// finorak-protokoll's listing of the folder's 1993 log; its exit status.
int ReadChangeLog(const std::filesystem::path& folder, std::string& listing) {
    std::string command =
        std::string(FINORAK_PROTOKOLL_BINARY) + " -d '" + folder.string() + "' -j 1993";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[4096];
    for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        listing.append(buffer, got);
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The kinds of change of a listing, one a line, without number, date and time.
std::string ChangeHeadings(const std::string& listing) {
    std::string headings;
    for (std::size_t pos = listing.find('\n') + 1; pos < listing.size();) {
        std::size_t end = listing.find('\n', pos);
        std::string line = listing.substr(pos, end - pos);
        if (line.size() > 29 && line[0] == ' ' && line[5] != ' ')
            headings += line.substr(29) + "\n";
        pos = end + 1;
    }
    return headings;
}

TEST(BookingSession, EnteredChangedAndDeletedBookingsSurviveARestart) {
    testsupport::TempDir folder;
    PrepareFiles(folder.path());
    SessionOptions options;
    options.directory = folder.path();
    {
        TmuxSession s(options);
        ASSERT_NO_FATAL_FAILURE(e2e::OpenBooks1993(s));
        s.Keys({"b", "Enter"});
        ASSERT_TRUE(s.WaitForText("Bitte auf eine Taste")) << s.Screen();
        s.Keys({"Space"});
        ASSERT_TRUE(s.WaitForText("B U C H U N G   1")) << s.Screen();
        EnterBooking(s, {"R1", "e", "1.2", "100", "14", "7", "1", "Honorar"});
        ASSERT_TRUE(s.WaitForText("B U C H U N G   2")) << s.Screen();
        EnterBooking(s, {"R2", "a", "3.2", "50,5", "", "61", "", "Miete"});
        ASSERT_TRUE(s.WaitForText("B U C H U N G   3")) << s.Screen();
        EnterBooking(s, {"R3", "E", "15.02.", "20", "7", "7", "", "Vortrag"});
        ASSERT_TRUE(s.WaitForText("B U C H U N G   4")) << s.Screen();

        // Back to booking 2: a new amount; then booking 1 deleted.
        s.Keys({"PPage"});
        ASSERT_TRUE(s.WaitForText("B U C H U N G   3")) << s.Screen();
        s.Keys({"PPage"});
        ASSERT_TRUE(s.WaitForText("Miete")) << s.Screen();
        s.Keys({"Down", "Down", "Down", "C-b"});
        s.Type("55");
        s.Keys({"PPage"});
        ASSERT_TRUE(s.WaitForText("Honorar")) << s.Screen();
        s.Keys({"Down", "Down", "Down", "C-b", "0", "NPage"});
        ASSERT_TRUE(s.WaitForText("B U C H U N G   2")) << s.Screen();
        ASSERT_TRUE(s.WaitForText("55")) << s.Screen();
        s.Keys({"Escape"});
        EndThroughTheMenu(s, 1);
    }

    std::string file = testsupport::ReadFile(folder.path() / "FINORAK.B93");
    ASSERT_EQ(file.size(), 4 * store::kBookingSize);
    EXPECT_EQ(StoredBooking(file, 1),
              "          | |      |          |     |   | |" + std::string(28, ' '));
    EXPECT_EQ(StoredBooking(file, 2), "R2|A|03.02.|55|0|61||Miete");
    EXPECT_EQ(StoredBooking(file, 3), "R3|E|15.02.|20|7|7||Vortrag");

    // The change log holds every write in order with its old and new values,
    // and its chain is intact.
    std::string listing;
    ASSERT_EQ(ReadChangeLog(folder.path(), listing), 0) << listing;
    EXPECT_EQ(ChangeHeadings(listing),
              "Protokoll begonnen: FINORAK.B93 mit 0 Buchungen\n"
              "Neue Buchung Nr. 1\n"
              "Neue Buchung Nr. 2\n"
              "Neue Buchung Nr. 3\n"
              "Buchung Nr. 2 geändert\n"
              "Buchung Nr. 1 gelöscht\n")
        << listing;
    EXPECT_NE(listing.find("      Betrag: \"50.5\" → \"55\"\n"), std::string::npos) << listing;

    // After the restart the program shows them as stored.
    TmuxSession s(options);
    ASSERT_NO_FATAL_FAILURE(e2e::OpenBooks1993(s));
    s.Keys({"b", "Down", "Enter"});
    ASSERT_TRUE(s.WaitForText("Gesamtzahl der Buchungen: 3")) << s.Screen();
    s.Type("2");
    s.Keys({"Enter"});
    // The screen reaches the terminal while it is drawn: wait for the whole form.
    EXPECT_TRUE(s.WaitForScreen([](const std::string& screen) {
        return screen.find("B U C H U N G   2") != std::string::npos &&
               screen.find("03.02.") != std::string::npos &&
               screen.find("Miete") != std::string::npos;
    })) << s.Screen();
    s.Keys({"PPage"});
    ASSERT_TRUE(s.WaitForText("B U C H U N G   1")) << s.Screen();
    EXPECT_EQ(s.Screen().find("Honorar"), std::string::npos) << s.Screen();
    s.Keys({"Escape"});
    EndThroughTheMenu(s, 2);
}

}  // namespace
