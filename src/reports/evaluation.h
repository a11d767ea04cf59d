// The evaluations of the bookings within the report period: the booking
// tables, the account sums and the total result.
#pragma once

#include <cstdint>

#include "reports/evaluation_sums.h"

namespace reports {

// One value per evaluation of the menu.
enum EvaluationMode : std::uint8_t {
    IncomeTable = 0,           // the income table
    ExpenseTable = 1,          // the expense table
    TotalResultOnly = 2,       // no table, the total result
    TablesAndTotal = 3,        // both tables, then the total result
    SingleAccount = 4,         // the table(s) of one account
    AccountSumsThenTotal = 5,  // no table, the account sums and the total result
};

// The kinds of booking: indexes of the sums and captions.
constexpr int kIncome = 0;
constexpr int kExpense = 1;

// The account a single-account evaluation lists.
extern std::int16_t ChosenAccount;

// Runs the whole evaluation and comes back to the menu.
void EvaluationReport(EvaluationMode mode);

// ---- the pieces of a booking table ----

// One booking's amounts as the tables use them.
struct BookingAmounts {
    double gross = 0, rate = 0, net = 0, tax = 0;
};

// The heading block: the company on the printer in the table modes, then
// title, period and column heading. The line counter counts what is written.
void TableTitle(EvaluationMode mode, int kind, std::uint8_t& lines);
// The column heading; the line counter becomes 5.
void ColumnHeader(std::uint8_t& lines);
// The line of the booking in the buffer; in the income table it also goes
// into its rate class.
void BookingLine(int kind, const BookingAmounts& amounts, std::uint8_t& lines);
// Ends a full page with the carry-over and starts the next one.
void CarryOver(EvaluationMode mode, int kind, std::uint8_t& lines);

// ---- the summaries ----

// The named income and expense accounts with their sums.
void AccountSumsReport(std::uint8_t& lines);
// Income against expense and the difference.
void TotalResultReport();

}  // namespace reports
