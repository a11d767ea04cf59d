#include "reports/money_balance.h"

#include <gtest/gtest.h>

#include <vector>

#include "store/records.h"

namespace {

store::BookingRecord Booking(const char* kind, const char* date, const char* gross,
                             const char* money) {
    store::BookingRecord b = store::BlankBooking();
    store::SetField(b.bytes, store::kKind, kind);
    store::SetField(b.bytes, store::kDate, date);
    store::SetField(b.bytes, store::kGrossAmount, gross);
    store::SetField(b.bytes, store::kMoneyAccount, money);
    return b;
}

TEST(MoneyBalance, OpeningBalancePlusEveryMovementUpToTheDayWhereverItStands) {
    store::MasterDataRecord master{};
    store::SetField(master.bytes, store::MoneyAccountBalance(1), "100.00");
    store::SetField(master.bytes, store::MoneyAccountBalance(2), "kaputt");
    std::vector<store::BookingRecord> records = {
        store::BlankBooking(),                  // the reserved record
        Booking("E", "01.07.", "10.00", "1"),   // after the day
        Booking("A", "15.03.", "30.50", "1"),   // pays out
        Booking("E", "28.02.", "5.00", "2"),    // behind a later booking
        Booking("X", "01.01.", "2.00", "1"),    // any kind but A pays in
        Booking("E", "01.02.", "99.00", " "),   // no money account
        Booking("E", "01.02.", "99.00", "9"),   // none of 1..8
        Booking("A", "30.06.", "nichts", "2"),  // an amount that does not read
    };
    reports::MoneyBalances at = reports::MoneyBalancesAt(master, records, 630);
    EXPECT_DOUBLE_EQ(at.account[1], 100.00 - 30.50 + 2.00);
    EXPECT_DOUBLE_EQ(at.account[2], 5.00);
    for (int a = 3; a <= store::kMoneyAccountCount; ++a) EXPECT_EQ(at.account[a], 0) << a;
    // The first day of a period: everything before it.
    EXPECT_DOUBLE_EQ(reports::MoneyBalancesAt(master, records, 314).account[1], 102.00);
    EXPECT_DOUBLE_EQ(reports::MoneyBalancesAt(master, records, 1231).account[1], 81.50);
}

}  // namespace
