// The movement lines of the money-account ledger, made ahead in pieces on
// the processor's cores while the ledger prints the pieces before them: a
// full year has a line for every booking, and a line takes about as long
// to make as to print.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/text.h"
#include "reports/money_balance.h"
#include "store/records.h"

namespace reports {

// Some of one account's bookings of the period, in file order.
struct LedgerPiece {
    int account = 0;
    std::size_t first = 0, count = 0;  // among the account's postings
    double balance = 0;                // the account's balance before the first
    // The lines one after the other: on the printer its bytes, each line
    // with its line end; on the screen the lines as the files hold them.
    Text text;
    std::vector<std::uint32_t> ends;  // where each line ends in text
};

struct LedgerLines {
    std::vector<LedgerPiece> pieces;  // in the order the ledger prints them
    // By account, its bookings of the period as indices into the kept
    // bookings; their movements by kept booking.
    const std::vector<std::int32_t>* postings = nullptr;
    const double* movements = nullptr;
    MoneyBalances closing;          // at the last day of the period
    std::function<void(int)> work;  // making the pieces, on the helpers
};

// Starts making the lines of the accounts named, the balances counted on
// from opening in the order of postings[account]; the lines hold the
// margin of the current device. Each started run ends with
// FinishLedgerLines.
void StartLedgerLines(LedgerLines& lines, const std::vector<std::int32_t> postings[],
                      const double* movements, const MoneyBalances& opening,
                      const std::vector<int>& accounts);
// The piece, once its lines are made.
const LedgerPiece& AwaitLedgerPiece(LedgerLines& lines, std::size_t piece);
// Lines first .. first + count - 1 of the piece on the current device, as
// PrintStoredLine prints them; failures are ignored.
void PrintPieceLines(const LedgerPiece& piece, std::size_t first, std::size_t count);
// Gives back the room of a piece printed, which a piece made after it takes
// again instead of new memory.
void ReleaseLedgerPiece(LedgerLines& lines, std::size_t piece);
// Returns once no helper works on the lines any more.
void FinishLedgerLines(LedgerLines& lines);

}  // namespace reports
