// The balance of the money accounts as their ledger counts it: the opening
// balance of the master data and every movement of the account, wherever
// the booking stands in the file.
#pragma once

#include <cstdint>
#include <vector>

#include "store/records.h"

namespace reports {

struct MoneyBalances {
    double account[store::kMoneyAccountCount + 1] = {};  // index 1..8
};

// The money account of a booking; 0, which is no account, when the field
// does not read or names none of 1..8.
int MoneyAccountOf(const store::BookingRecord& booking);
// Whether the booking pays out of its money account: kind "A"; any other
// kind pays in.
bool PaysOut(const store::BookingRecord& booking);
// The booking's effect on its money account, negative where it pays out.
double MovementOf(const store::BookingRecord& booking);

// The opening balances of the master data (0 where a text does not read).
MoneyBalances OpeningBalances(const store::MasterDataRecord& master);
// The balances at the end of the day lastKey (day + 100 * month) of the
// year: records 1..size-1 (record 0 is the reserved record) counted in.
// The balance at the first day of a period is the one at the end of
// firstKey - 1.
MoneyBalances MoneyBalancesAt(const store::MasterDataRecord& master,
                              const std::vector<store::BookingRecord>& records,
                              std::int16_t lastKey);

}  // namespace reports
