// The page of the eight money accounts with their opening balances.
#pragma once

namespace masterdata {

void EditMoneyAccounts();

}  // namespace masterdata
