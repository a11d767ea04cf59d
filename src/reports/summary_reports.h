// What follows the tables: the account sums and the total result.
#pragma once

namespace reports {

// The named income and expense accounts with their sums.
void AccountSumsReport();
// Income against expense and the difference.
void TotalResultReport();

}  // namespace reports
