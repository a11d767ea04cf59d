// The turn of the year: the master data of the new year are those of the
// old with each money account's opening balance set to its balance at the
// end of the old year, as the money-account ledger counts it.
#pragma once

#include <cstdint>
#include <string>

#include "reports/money_balance.h"
#include "store/records.h"

namespace tax {

// The new master data from the old and the balances at 31.12.; false with
// a German message when a balance does not fit the opening balance field.
// An account without a name and without a balance keeps its field as it is.
bool CarriedMasterData(const store::MasterDataRecord& old, const reports::MoneyBalances& balances,
                       store::MasterDataRecord& carried, std::string& message);

// The carried opening balances, one money account a line (UTF-8).
std::string CarriedBalancesListing(const store::MasterDataRecord& old,
                                   const store::MasterDataRecord& carried);

}  // namespace tax
