// The pieces of a booking table: its headings, its lines and the carry-over
// at the foot of a full page. Each counts what it writes in the LineCount.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/files/files.h"
#include "platform/text.h"
#include "reports/evaluation_state.h"

namespace reports {

// The width of a printed table line behind the margin.
inline constexpr std::int16_t kTableWidth = 88;

// One booking's amounts as the tables use them.
struct BookingAmounts {
    double gross = 0, rate = 0, net = 0, tax = 0;
};

// The heading block: the company on the printer in the table modes, then
// title, period and column heading; the rate classes of the table.
void TableTitle(EvaluationMode mode, int kind);
// The column heading; the LineCount becomes 5.
void ColumnHeader();
// The line of the booking in the buffer; in the income table it also goes
// into its rate class.
void BookingLine(int kind, const BookingAmounts& amounts);
// Ends a full page with the carry-over and starts the next one.
void CarryOver(EvaluationMode mode, int kind);
// The line "TITLE (Fortsetzung...)" and the period, where accountPart is
// put inside the parentheses; its write result.
platform::IoResult ContinuationHeading(int kind, std::string_view accountPart);

}  // namespace reports
