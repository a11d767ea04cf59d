// The pages of 30 income or expense accounts.
#pragma once

#include <string_view>

namespace masterdata {

// Accounts base + 1 .. base + 30.
void EditAccountList(std::string_view title, int base);

}  // namespace masterdata
