#include <gtest/gtest.h>

#include "bookings/booking_actions.h"
#include "bookings_fixture.h"
#include "platform/terminal/script_backend.h"

namespace {

using namespace bookings;
using bktest::Cells;
using bktest::Numbered;
using bktest::ShownField;
using bktest::ShownMessage;
using bktest::ShownTitle;

constexpr int kWaiting = platform::kScriptExhaustedStatus;

std::string TitleNumber() {
    std::string title = ShownTitle().substr(16);
    return title.substr(0, title.find(' '));
}

class BookingActions : public bktest::BookingsTest {
  protected:
    void SetUp() override {
        bktest::BookingsTest::SetUp();
        StartNumber = 0;
    }
};

TEST_F(BookingActions, NewBookingsExplainsAndStartsBehindTheLast) {
    EXPECT_EQ(Run("", NewBookings), kWaiting);
    std::string line;
    for (int i = 0; i < 29; ++i) line += "═";
    EXPECT_EQ(Cells(1, 4, 80), "╔" + line + " B U C H U N G E N " + line + "═╗");
    EXPECT_EQ(Cells(2, 10, 78), " Beleg?  #17      (& Esc-Taste, es erscheint Buchung Nummer 17)");
    EXPECT_EQ(Cells(2, 17, 78), " Bitte auf eine Taste drücken.");
    EXPECT_EQ(Run("x", NewBookings), kWaiting);
    EXPECT_EQ(ShownTitle(), "B U C H U N G   1" + std::string(30, ' ') + "Esc-Taste: ENDE");
    WriteNumbered(4);
    EXPECT_EQ(Run("{F1}", NewBookings), kWaiting);
    EXPECT_EQ(TitleNumber(), "5");
    for (const char* key : {"0", "{Esc}"}) EXPECT_EQ(Run(key, NewBookings), -1) << key;
}

TEST_F(BookingActions, NewBookingsInAFullYearStoresNothing) {
    WriteNumbered(1);
    platform::Close(store::BookingsFile);
    std::filesystem::resize_file(FilePath(), 32768 * store::kBookingSize);
    WriteFile(FileBytes());
    ASSERT_EQ(store::BookingCount, 32767);
    EXPECT_EQ(Run("x", NewBookings), kWaiting);
    EXPECT_EQ(Cells(2, 23, 78), " Die Buchungsdatei ist voll: höchstens 32767 Buchungen pro Jahr.");
    EXPECT_EQ(Run("xx", NewBookings), -1);
    EXPECT_EQ(FileBytes().size(), 32768 * store::kBookingSize);
}

TEST_F(BookingActions, ChangeBookingsOpensTheTypedNumber) {
    WriteNumbered(25);
    EXPECT_EQ(Run("", ChangeBookings), kWaiting);
    EXPECT_EQ(Cells(11, 14, 59), " Mit der PgUp/PgDown- (Bild↑/Bild↓-) Taste können Sie");
    EXPECT_EQ(Cells(11, 17, 59), " Gesamtzahl der Buchungen: 25");
    EXPECT_EQ(Cells(11, 18, 59), " Mit welcher Buchung möchten Sie beginnen?");
    EXPECT_EQ(Run("7{Enter}", ChangeBookings), kWaiting);
    EXPECT_EQ(TitleNumber(), "7");
    EXPECT_EQ(ShownField(3), "B7");
    EXPECT_EQ(StartNumber, 7);
    // Booking 25 of 25, PgDown: a new booking 26.
    EXPECT_EQ(Run("25{Enter}{PgDn}", ChangeBookings), kWaiting);
    EXPECT_EQ(TitleNumber(), "26");
    EXPECT_EQ(ShownField(3), "");
    for (const char* keys :
         {"26{Enter}", "x{Enter}", "0", "{Esc}", "{Enter}", "1234567890{Enter}"}) {
        SCOPED_TRACE(keys);
        EXPECT_EQ(Run(keys, ChangeBookings), -1);
        EXPECT_EQ(StartNumber, 25);
    }
}

TEST_F(BookingActions, KeysBelowZeroStartAtTheNumberLastChosen) {
    WriteNumbered(25);
    // None chosen yet: back to the menu, never record 0.
    for (const char* key : {" ", "{Tab}", "{BS}", "{Left}"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Run(key, ChangeBookings), -1);
    }
    EXPECT_EQ(Run("12{Enter}{Esc}", ChangeBookings), -1);
    EXPECT_EQ(Run(" ", ChangeBookings), kWaiting);
    EXPECT_EQ(TitleNumber(), "12");
    // A sort has since cut the file below it.
    WriteNumbered(10);
    EXPECT_EQ(Run(" ", ChangeBookings), -1);
}

TEST_F(BookingActions, ErrorSearchWithoutFaultsSaysSo) {
    WriteNumbered(40);
    EXPECT_EQ(Run("", ErrorSearch), kWaiting);
    EXPECT_EQ(Cells(2, 17, 78), " Esc - Abbrechen, jede andere Taste startet die Fehlersuche ...");
    EXPECT_EQ(Run("{Esc}", ErrorSearch), -1);
    EXPECT_EQ(Run("x", ErrorSearch), kWaiting);
    EXPECT_EQ(Cells(2, 10, 78), " Keine Fehler bei der Überprüfung aller 40 Buchungen entdeckt!");
    EXPECT_EQ(Cells(2, 12, 78), " Taste ...");
    EXPECT_EQ(Run("xx", ErrorSearch), -1);
}

TEST_F(BookingActions, ErrorSearchOpensTheFirstFaultyBooking) {
    std::vector<bktest::Entry> entries;
    for (int k = 1; k <= 10; ++k) {
        entries.push_back(Numbered(k));
        if (k == 5 || k == 9) entries.back().account = "12";
    }
    // A deleted booking is never faulty.
    entries[1] = {"          ", " ",   "      ", "          ",
                  "     ",      "   ", " ",      std::string(28, ' ')};
    WriteYear(entries);
    bktest::Bytes before = FileBytes();
    bktest::PutMaster(master, store::AccountName(12), "");
    EXPECT_EQ(Run("x", ErrorSearch), kWaiting);
    EXPECT_EQ(TitleNumber(), "5");
    // Leaving it unchanged shows the message and the question.
    EXPECT_EQ(Run("x{PgDn}", ErrorSearch), kWaiting);
    EXPECT_EQ(ShownMessage(13), "Konto-Nr. falsch");
    // Any key but Esc shows booking 5 again; Esc ends; nothing was written.
    EXPECT_EQ(Run("x{PgDn}x", ErrorSearch), kWaiting);
    EXPECT_EQ(TitleNumber(), "5");
    EXPECT_EQ(ShownField(13, 3), "12");
    EXPECT_EQ(Run("x{PgDn}{Esc}", ErrorSearch), -1);
    EXPECT_EQ(FileBytes(), before);
    // Only a valid account lets the user page on.
    EXPECT_EQ(Run("x{PgDn}x{Down}{Down}{Down}{Down}{Down}{Ctrl-B}7{PgDn}", ErrorSearch), kWaiting);
    EXPECT_EQ(TitleNumber(), "6");
}

TEST_F(BookingActions, ErrorSearchFindsIncomeAtAnOldRate) {
    std::vector<bktest::Entry> entries;
    for (int k = 1; k <= 6; ++k) entries.push_back(Numbered(k));
    for (int k : {0, 1}) entries[k].kind = "A", entries[k].account = "61";
    entries[2].rate = "7";
    WriteYear(entries);
    bktest::PutMaster(master, store::kFullVatRate, "15");
    EXPECT_EQ(Run("x", ErrorSearch), kWaiting);
    EXPECT_EQ(TitleNumber(), "4");
    EXPECT_EQ(Run("x{Esc}", ErrorSearch), kWaiting);
    EXPECT_EQ(ShownMessage(11), "MWSt.-Satz unzulässig");
}

TEST_F(BookingActions, ErrorSearchEndsAtAnUnreadableBooking) {
    WriteNumbered(5);
    platform::InjectFileFault(platform::FileOp::Read, 152, "", 2);
    EXPECT_EQ(Run("x", ErrorSearch), kWaiting);
    EXPECT_NE(testsupport::Row(23).find("nicht betriebsbereit"), std::string::npos);
    platform::InjectFileFault(platform::FileOp::Read, 152, "", 2);
    EXPECT_EQ(Run("x{Esc}", ErrorSearch), -1);
}

}  // namespace
