// The bookings of an evaluation, read side by side on the helpers and made
// ready there: what selects them for a table, their amounts, and the table
// lines of those a table shows. The evaluation then goes through them in
// file order, adding up and printing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/text.h"
#include "reports/booking_table.h"
#include "reports/evaluation_state.h"

namespace reports {

// Without initialisers: the helpers set every field, so that the room for
// a year is not filled twice (and first on the program's thread).
struct PreparedBooking {
    char kind;                         // the kind letter; 0 for a field of another length
    bool inPeriod;                     // dated within the report period
    std::int32_t account;              // 0 where the field does not read
    BookingAmounts amounts;            // where a table wanted takes it, else zeros
    std::uint32_t block;               // of the lines that hold its made line
    std::uint32_t lineBegin, lineEnd;  // there; equal without a line
};

struct EvaluationPass {
    std::unique_ptr<PreparedBooking[]> bookings;  // in file order
    std::size_t count = 0, room = 0;              // bookings made ready, room for them
    std::vector<Text> lines;                      // the made lines (print_lines.h), by block
};

// Whether the booking belongs into the table of kind in the mode: its kind,
// its account (any but 0, or the chosen one), its date.
bool InTable(const PreparedBooking& booking, EvaluationMode mode, int kind);
// Reads and makes ready every booking for the tables of the kinds wanted
// ([kIncome], [kExpense]); with lines, their lines too.
void PrepareEvaluation(EvaluationPass& pass, EvaluationMode mode, const bool (&wanted)[2],
                       bool withLines);
// The made line of booking n.
std::string_view PreparedLine(const EvaluationPass& pass, std::size_t n);

}  // namespace reports
