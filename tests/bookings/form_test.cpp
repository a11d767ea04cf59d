/*
 * Drives the booking form with scripted keys and checks what it shows and what reaches the
 * bookings file. Each form test writes a small year, starts BookingLoop at a booking number and
 * lets the script type into the fields. A script that runs out leaves the form on the screen for
 * the test to read, while a result of -1 means that the loop returned. CompleteDate is checked by
 * itself, without a file.
 */
#include <gtest/gtest.h>

#include "bookings/booking_form.h"
#include "bookings/booking_loop.h"
#include "bookings_fixture.h"
#include "platform/terminal/script_backend.h"

namespace {

using namespace bookings;
using bktest::Entry;
using bktest::Numbered;
using bktest::RecordOf;
using bktest::ShownField;
using bktest::ShownTitle;

// Expected wherever the form must still be open after the last scripted key.
constexpr int kWaiting = platform::kScriptExhaustedStatus;

// Day and month are padded to two digits and the closing point is added, so "1.12" becomes
// "01.12.". Text without a one- or two-digit day and month, such as "123" or "1..", comes back as
// typed.
TEST(CompleteDate, ShortDatesGetTheirFullForm) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"1.1", "01.01."},  {"1.1.", "01.01."}, {"01.1", "01.01."},  {"1.01", "01.01."},
        {"12.3", "12.03."}, {"1.12", "01.12."}, {"01.02", "01.02."}, {"31.12.", "31.12."},
        {"5", "5"},         {"123", "123"},     {"1.123", "1.123"},  {"", ""},
        {"12.", "12."},     {"1..", "1.."},     {"11.11", "11.11."},
    };
    for (const auto& c : cases) EXPECT_EQ(CompleteDate(c.typed), c.stored) << c.typed;
}

using BookingFormTest = bktest::BookingsTest;

TEST_F(BookingFormTest, NewBookingIsStoredInItsNormalForm) {
    // Two bookings are stored, so number 3 below is the next free one and is appended.
    WriteNumbered(2);
    // Leading blanks go from voucher and number fields, a comma becomes a
    // point, the kind a capital, an empty rate "0", the date its full form.
    const char* keys =
        " B 7{Enter}a{Enter}1.1{Enter}  12,50{Enter}{Enter} 61{Enter}{Enter}Miete "
        "Januar{Enter}";
    EXPECT_EQ(Run(keys, [] { BookingLoop(3); }), kWaiting);
    EXPECT_EQ(store::BookingCount, 3);
    // Record 0 comes before the bookings, so three of them make four records.
    EXPECT_EQ(FileBytes().size(), 4 * store::kBookingSize);
    EXPECT_EQ(Stored(3), RecordOf({"B 7", "A", "01.01.", "12.50", "0", "61", "", "Miete Januar"}));
    // RETURN in the last field went on to a new booking.
    EXPECT_EQ(ShownTitle(), "B U C H U N G   4" + std::string(30, ' ') + "Esc-Taste: ENDE");
    EXPECT_EQ(ShownField(3), "");
}

TEST_F(BookingFormTest, FormShowsTheStoredBooking) {
    WriteYear({{"R-12", "E", "05.06.", "238.00", "7", "12", "2", "Zinsen für März"}});
    EXPECT_EQ(Run("", [] { BookingLoop(1); }), kWaiting);
    // The label's 7 characters and 30 blanks, counted from column 4, put the value at column 41,
    // where ShownField reads. Form row 3 is screen row 4.
    EXPECT_EQ(bktest::Cells(4, 4, 76), "Beleg ?" + std::string(30, ' ') + "R-12");
    EXPECT_EQ(ShownField(5, 1), "E");
    EXPECT_EQ(ShownField(7), "05.06.");
    EXPECT_EQ(ShownField(9), "238.00");
    EXPECT_EQ(ShownField(11), "7");
    EXPECT_EQ(ShownField(13), "12");
    EXPECT_EQ(ShownField(15), "2");
    EXPECT_EQ(ShownField(17, 28), "Zinsen für März");
    EXPECT_EQ(bktest::Cells(4, 10, 36), "Bruttobetrag [DM] (0 = Löschen) ?");
}

TEST_F(BookingFormTest, HashCopiesAnOldBookingUnderTheNewNumber) {
    WriteNumbered(20);
    // The first Esc only carries out the copy and leaves the form open on number 21. Nothing is
    // stored yet, so the count stays at 20.
    EXPECT_EQ(Run("#17{Esc}", [] { BookingLoop(21); }), kWaiting);
    EXPECT_EQ(ShownTitle().substr(0, 19), "B U C H U N G   21 ");
    EXPECT_EQ(ShownField(3), "B17");
    EXPECT_EQ(ShownField(9), "170");
    EXPECT_EQ(store::BookingCount, 20);

    // A second Esc stores the copy, also with nothing else changed.
    EXPECT_EQ(Run("#17{Esc}{Esc}", [] { BookingLoop(21); }), -1);
    EXPECT_EQ(store::BookingCount, 21);
    EXPECT_EQ(Stored(21), RecordOf(Numbered(17)));
    EXPECT_EQ(Stored(17), RecordOf(Numbered(17)));
}

TEST_F(BookingFormTest, HashThatNamesNoOtherBookingDropsThePass) {
    WriteNumbered(20);
    bktest::Bytes before = FileBytes();
    // In turn: the booking itself, record 0, no number, a number behind the last booking, and
    // nothing after the sign.
    for (const char* copy : {"#3", "#0", "#x", "#99", "#"}) {
        SCOPED_TRACE(copy);
        // The amount typed in the same pass is dropped with the "#".
        std::string keys = std::string("{Ctrl-B}") + copy + "{Down}{Down}{Down}{Ctrl-B}999{Esc}";
        EXPECT_EQ(Run(keys, [] { BookingLoop(3); }), kWaiting);
        EXPECT_EQ(ShownField(3), "B3");
        EXPECT_EQ(ShownField(9), "30");
        // The dropped pass left the stored values in the form, so the second Esc finds nothing
        // changed to write.
        EXPECT_EQ(Run(keys + "{Esc}", [] { BookingLoop(3); }), -1);
        EXPECT_EQ(FileBytes(), before);
    }
}

TEST_F(BookingFormTest, UnreadableCopyEndsTheLoopWithoutWriting) {
    WriteNumbered(20);
    bktest::Bytes before = FileBytes();
    // With a good read these keys store the copy as booking 21, as the test above shows. Here the
    // failed read must end the loop before that.
    platform::InjectFileFault(platform::FileOp::Read, 152);
    EXPECT_EQ(Run("#17{Esc}{Esc}", [] { BookingLoop(21); }), -1);
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(store::BookingCount, 20);
}

TEST_F(BookingFormTest, PickKeysWorkInTheBookingForm) {
    WriteYear({{"B1", "E", "02.03.", "10", "14", "7", "", "Honorar"}});
    // F8 opens the money accounts; the first entry is account 1.
    EXPECT_EQ(Run("{F8}{Enter}{Esc}", [] { BookingLoop(1); }), -1);
    // The switch is global and outlives the form, so it has to be off again once the loop has
    // returned.
    EXPECT_FALSE(ui::PickKeysEnabled);
    bktest::Bytes record = Stored(1);
    // The money account was empty before. The picked "1" is stored as its length, 1, followed by
    // the digit.
    EXPECT_EQ(record[41], 1);
    EXPECT_EQ(record[42], '1');
}

}  // namespace
