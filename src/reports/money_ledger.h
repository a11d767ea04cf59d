// The ledger of the money accounts: every movement of the period with a
// running balance, the balances at both ends and the gain or loss.
#pragma once

namespace reports {

// Asks for one account or all, then shows or prints their ledgers.
void MoneyLedgerReport();

}  // namespace reports
