// The state of the evaluation that is running: what it lists, the sums it
// collects while it reads the bookings, and where it stands on the page.
#pragma once

#include <cstdint>

#include "store/records.h"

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

struct Amounts {
    double gross = 0;
    double tax = 0;
    double net = 0;
};

inline void Add(Amounts& sum, const Amounts& amounts) {
    sum.gross += amounts.gross;
    sum.tax += amounts.tax;
    sum.net += amounts.net;
}

// The reduced and the full rate of the master data, which sort the income
// table's bookings into rate classes.
struct ClassRates {
    double reduced = 0, full = 0;
};

// The account a single-account evaluation lists.
extern std::int16_t ChosenAccount;
// Per kind (0 income, 1 expense): the bookings listed or, without tables,
// processed. Cleared when the kind's table starts.
extern Amounts TableTotals[2];
// Per account 0..120, over the whole evaluation.
extern Amounts AccountTotals[store::kAccountCount];
// The income table's rate classes: 0 %, the reduced and the full rate.
// Cleared when a table starts; the 0 % class never takes a tax.
extern Amounts RateTotals[3];
// The rates of the classes, read from the master data when a table starts.
extern ClassRates RateClasses;
// The lines on the current page, compared with PageLength.
extern std::uint8_t LineCount;

}  // namespace reports
