// The master data pages of the " Stammdaten " menu.
#pragma once

#include <string_view>

namespace masterdata {

void EditGeneralMasterData();
// Accounts base + 1 .. base + 30.
void EditAccountList(std::string_view title, int base);
void EditMoneyAccounts();
void EditStandardTexts();

}  // namespace masterdata
