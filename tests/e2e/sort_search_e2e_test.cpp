// A year sorted by date from the menu and searched afterwards, in a real
// terminal: the listing shows the new numbers, and the deleted booking has
// left the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/session_steps.h"
#include "e2e/tmux_session.h"
#include "store/records.h"
#include "support/bookings_file.h"
#include "support/master_data.h"
#include "support/test_support.h"

namespace {

store::BookingRecord Booking(const char* date, const char* text) {
    return testsupport::BookingOf({"R", "E", date, "10", "14", "7", "", text});
}

TEST(SortSearchSession, SortedYearIsListedInDateOrderWithoutTheDeletedBooking) {
    testsupport::TempDir folder;
    std::string master(store::kMasterDataSize, '\0');
    testsupport::PutText(master, 76, "14");
    testsupport::PutText(master, 82, "7");
    testsupport::PutText(master, 164 + 26 * 7, "Honorare");
    testsupport::WriteFile(folder.path() / "FINORAK.STD", master);
    testsupport::WriteFile(folder.path() / "FINORAK.B93",
                           testsupport::BookingsFileOf(
                               {Booking("15.03.", "Miete März"), store::BlankBooking(),
                                Booking("02.01.", "Miete Januar"), Booking("01.02.", "Porto")}));
    e2e::SessionOptions options;
    options.directory = folder.path();
    e2e::TmuxSession s(options);
    ASSERT_NO_FATAL_FAILURE(e2e::OpenBooks1993(s));

    // " Sonstiges ", "Sortieren (Datum)"; the main screen comes back.
    s.Keys({"Left", "Left", "Enter"});
    ASSERT_TRUE(s.WaitForText("Sortieren (Datum)")) << s.Screen();
    s.Keys({"Down", "Enter"});
    ASSERT_TRUE(s.WaitForScreen([](const std::string& screen) {
        return screen.find("Sortieren (Datum)") == std::string::npos &&
               screen.find("Zeitraum: 01.01.") != std::string::npos;
    })) << s.Screen();
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "FINORAK.B93"), 4 * store::kBookingSize);

    // "Buchungen Suchen" from the same menu.
    s.Keys({"Enter"});
    ASSERT_TRUE(s.WaitForText("Buchungen Suchen")) << s.Screen();
    s.Keys({"Up", "Enter"});
    ASSERT_TRUE(s.WaitForText("Nach welchen Zeichen soll gesucht werden?")) << s.Screen();
    s.Type("Miete");
    s.Keys({"Enter"});
    // The screen reaches the terminal while it is drawn: wait for all of it.
    EXPECT_TRUE(s.WaitForScreen([](const std::string& screen) {
        return screen.find("Summe der Bruttobeträge: 20.00 DM") != std::string::npos &&
               screen.find(
                   "1   R          E  02.01.  10         14     7      Miete Januar\n"
                   "3   R          E  15.03.  10         14     7      Miete März\n") !=
                   std::string::npos;
    })) << s.Screen();
}

}  // namespace
