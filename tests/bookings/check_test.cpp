/*
 * Checks the rules a booking must meet before it may be stored. AmountIsZero is tried on plain
 * texts, while ValidateBooking runs on bookings that Load puts into the BookingBuffer, against the
 * master data the fixture sets up: rates 14 and 7 and a handful of named accounts. The result is a
 * set of error bits, and the tests compare the whole set, so a surplus bit fails as well as a
 * lacking one. Later tests change the master data between two checks, or pass both records by
 * value, to show which source each rule reads.
 */
#include <gtest/gtest.h>

#include "bookings/booking_check.h"
#include "bookings_fixture.h"

namespace {

using namespace bookings;
using bktest::Entry;

// The limit lies between 0.008 and 0.009, and the sign does not matter: -0.008 is zero, -0.01 is
// not. Text that is no number, such as "12.5.3" or "E", must not count as zero, because a zero
// amount lets a booking skip the other checks.
TEST(AmountIsZero, OnlyBlankOrSmallNumbersCount) {
    const struct {
        const char* text;
        bool zero;
    } cases[] = {
        {"", true},       {"          ", true}, {"0", true},      {"0.00", true},
        {"0.005", true},  {"-0.008", true},     {"0.009", false}, {"0.01", false},
        {"-0.01", false}, {"12.5.3", false},    {"1-2", false},   {"E", false},
        {"100", false},
    };
    for (const auto& c : cases) EXPECT_EQ(AmountIsZero(c.text), c.zero) << '"' << c.text << '"';
}

using ValidateBookingTest = bktest::BookingsTest;

// The zero amount is decided first, which is why a row of otherwise bad fields gives 0 with "0.00"
// and five bits with "0.01". The amount's upper limit shows in a pair of neighbours: 9999999999
// passes, 1E10 is one more and fails. Dates are checked for their form and for the ranges of day
// and month, not against the calendar, so 31.02. passes while 1.12. without its leading zero does
// not.
TEST_F(ValidateBookingTest, EachFieldSetsItsOwnBit) {
    // This row must stay free of errors: account 7 and money account 1 are both named in the
    // fixture, and 14 is its full rate.
    const Entry income{"B1", "E", "31.12.", "119.00", "14", "7", "1", "Honorar"};
    // Rates are compared as numbers, so "7.0" and "07" both match the master rate 7. Account 60 is
    // good for income and 61 for expenses, but not the other way round, although both have names.
    // With kind "X" that split falls away: 61 passes because it has a name, 62 fails because it
    // has none. An empty money account is allowed, a "0" is not.
    const struct {
        Entry booking;
        BookingErrors errors;
    } cases[] = {
        {income, 0},
        // A zero amount passes whatever else the booking holds.
        {{"", "x", "99", "", "abc", "500", "9", ""}, 0},
        {{"", "x", "99", "0.00", "abc", "500", "9", ""}, 0},
        {{"", "x", "99", "-0.008", "abc", "500", "9", ""}, 0},
        {{"", "x", "99", "0.01", "abc", "500", "9", ""},
         ErrKind | ErrDate | ErrRateText | ErrAccount | ErrMoneyAccount},
        // A mistyped amount is refused, never taken for zero.
        {{"B1", "E", "31.12.", "12.5.3", "14", "7", "1", ""}, ErrAmount},
        {{"B1", "E", "31.12.", "1-2", "14", "7", "", ""}, ErrAmount},
        // Amounts that would carry a sum past what a number holds.
        {{"B1", "E", "31.12.", "9999999999", "14", "7", "", ""}, 0},
        {{"B1", "E", "31.12.", "1E10", "14", "7", "", ""}, ErrAmount},
        {{"B1", "A", "31.12.", "-9E307", "0", "61", "", ""}, ErrAmount},
        {{"B1", "e", "31.12.", "1", "0", "0", "", ""}, ErrKind},
        {{"B1", "", "31.12.", "1", "0", "0", "", ""}, ErrKind},
        // Dates.
        {{"B1", "A", "31.02.", "1", "0", "0", "", ""}, 0},
        {{"B1", "A", "01.01.", "1", "0", "0", "", ""}, 0},
        {{"B1", "A", "00.12.", "1", "0", "0", "", ""}, ErrDate},
        {{"B1", "A", "32.01.", "1", "0", "0", "", ""}, ErrDate},
        {{"B1", "A", "01.13.", "1", "0", "0", "", ""}, ErrDate},
        {{"B1", "A", "01.00.", "1", "0", "0", "", ""}, ErrDate},
        {{"B1", "A", "1.12.", "1", "0", "0", "", ""}, ErrDate},
        {{"B1", "A", "01-12-", "1", "0", "0", "", ""}, ErrDate},
        {{"B1", "A", "01.12", "1", "0", "0", "", ""}, ErrDate},
        {{"B1", "A", "", "1", "0", "0", "", ""}, ErrDate},
        // Rates: income against the master rates 14 and 7, expenses free.
        {{"B1", "E", "01.01.", "1", "16", "7", "", ""}, ErrRateNotAllowed},
        {{"B1", "A", "01.01.", "1", "16", "61", "", ""}, 0},
        {{"B1", "E", "01.01.", "1", "0", "7", "", ""}, 0},
        {{"B1", "E", "01.01.", "1", "7.0", "7", "", ""}, 0},
        {{"B1", "E", "01.01.", "1", "07", "7", "", ""}, 0},
        {{"B1", "E", "01.01.", "1", "-3", "7", "", ""}, 0},
        // At -100 % or less nothing is left to split the tax from.
        {{"B1", "A", "01.01.", "1", "-99.99", "61", "", ""}, 0},
        {{"B1", "A", "01.01.", "1", "-100", "61", "", ""}, ErrRateText},
        {{"B1", "E", "01.01.", "1", "-250", "7", "", ""}, ErrRateText},
        {{"B1", "E", "01.01.", "1", "", "7", "", ""}, ErrRateText},
        {{"B1", "A", "01.01.", "1", "1.4.", "61", "", ""}, ErrRateText},
        // Accounts by kind; account 0 needs no name.
        {{"B1", "E", "01.01.", "1", "0", "0", "", ""}, 0},
        {{"B1", "A", "01.01.", "1", "0", "0", "", ""}, 0},
        {{"B1", "E", "01.01.", "1", "0", "60", "", ""}, 0},
        {{"B1", "E", "01.01.", "1", "0", "61", "", ""}, ErrAccount},
        {{"B1", "A", "01.01.", "1", "0", "60", "", ""}, ErrAccount},
        {{"B1", "A", "01.01.", "1", "0", "120", "", ""}, 0},
        {{"B1", "A", "01.01.", "1", "0", "121", "", ""}, ErrAccount},
        {{"B1", "E", "01.01.", "1", "0", "-1", "", ""}, ErrAccount},
        {{"B1", "E", "01.01.", "1", "0", "8", "", ""}, ErrAccount},
        {{"B1", "E", "01.01.", "1", "0", "", "", ""}, ErrAccount},
        {{"B1", "E", "01.01.", "1", "0", "x", "", ""}, ErrAccount},
        // A kind that is neither only has the range and the name checked.
        {{"B1", "X", "01.01.", "1", "0", "61", "", ""}, ErrKind},
        {{"B1", "X", "01.01.", "1", "0", "62", "", ""}, ErrKind | ErrAccount},
        // Money accounts.
        {{"B1", "E", "01.01.", "1", "0", "7", "2", ""}, 0},
        {{"B1", "E", "01.01.", "1", "0", "7", "0", ""}, ErrMoneyAccount},
        {{"B1", "E", "01.01.", "1", "0", "7", "9", ""}, ErrMoneyAccount},
        {{"B1", "E", "01.01.", "1", "0", "7", "3", ""}, ErrMoneyAccount},
        {{"B1", "E", "01.01.", "1", "0", "7", "x", ""}, ErrMoneyAccount},
    };
    for (const auto& c : cases) {
        const Entry& b = c.booking;
        // Names the failing row by its fields, since the table has no titles.
        SCOPED_TRACE(b.kind + "|" + b.date + "|" + b.gross + "|" + b.rate + "|" + b.account + "|" +
                     b.money);
        // Load replaces the entire record, so nothing of the row before can influence this one.
        Load(b);
        EXPECT_EQ(ValidateBooking(), c.errors);
    }
}

// An unreadable master rate matters only when it is needed. Income at 7 fails although 7 still
// stands in the reduced rate, whereas income at 0 and an expense at 7 pass.
TEST_F(ValidateBookingTest, MasterRatesAreReadOnlyForIncomeAboveZero) {
    bktest::PutMaster(master, store::kFullVatRate, "1.4.");
    Load({"B1", "E", "01.01.", "10", "7", "7", "", ""});
    EXPECT_EQ(ValidateBooking(), ErrMasterRates);
    Load({"B1", "E", "01.01.", "10", "0", "7", "", ""});
    EXPECT_EQ(ValidateBooking(), 0);
    Load({"B1", "A", "01.01.", "10", "7", "61", "", ""});
    EXPECT_EQ(ValidateBooking(), 0);
    // With the full rate readable again but changed to 15, the former 14 is refused: the permitted
    // rates come from the master data and are not fixed in the check.
    bktest::PutMaster(master, store::kFullVatRate, "15");
    Load({"B1", "E", "01.01.", "10", "14", "7", "", ""});
    EXPECT_EQ(ValidateBooking(), ErrRateNotAllowed);
}

TEST_F(ValidateBookingTest, AccountsWithoutNameAreRefused) {
    Load({"B1", "E", "01.01.", "10", "14", "12", "2", ""});
    EXPECT_EQ(ValidateBooking(), 0);
    // The booking stays in the buffer and only the names go, so both new bits come from the master
    // data alone.
    bktest::PutMaster(master, store::AccountName(12), "");
    bktest::PutMaster(master, store::MoneyAccountName(2), "");
    EXPECT_EQ(ValidateBooking(), ErrAccount | ErrMoneyAccount);
    bktest::PutMaster(master, store::AccountName(0), "");
    Load({"B1", "E", "01.01.", "10", "14", "0", "", ""});
    EXPECT_EQ(ValidateBooking(), 0);
}

// The values given are checked, not the BookingBuffer or the program's master data.
TEST_F(ValidateBookingTest, TheValueFormChecksTheRecordsGiven) {
    // A copy, so that blanking account 12 and changing the reduced rate leave the fixture's master
    // data as it was for the comparison below.
    store::MasterDataRecord other = master;
    bktest::PutMaster(other, store::AccountName(12), "");
    bktest::PutMaster(other, store::kReducedVatRate, "16");
    store::BookingRecord booking{};
    bktest::Bytes bytes = bktest::RecordOf({"B1", "E", "01.01.", "10", "7", "12", "", ""});
    std::memcpy(booking.bytes, bytes.data(), bytes.size());
    // Month 13 in the buffer is a decoy. If the value form looked there, ErrDate would turn up in
    // its result.
    Load({"B1", "E", "01.13.", "10", "14", "7", "", ""});
    // Account 12 has no name in the copy, and rate 7 is neither 14 nor 16, hence two bits. The
    // same booking passes against the unchanged master data.
    EXPECT_EQ(ValidateBooking(booking, other), ErrAccount | ErrRateNotAllowed);
    EXPECT_EQ(ValidateBooking(booking, master), 0);
    EXPECT_EQ(ValidateBooking(), ErrDate);
}

}  // namespace
