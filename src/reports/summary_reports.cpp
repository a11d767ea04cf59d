/*
 * Prints sums that are already there: AccountTotals for the single accounts, TableTotals for
 * income and expense as a whole. Nothing is added up from bookings here, so both must be filled
 * before these reports run. Both reports write to the current output device, which decides the
 * margin, the width of the rules and where a key is awaited.
 */
#include "reports/summary_reports.h"

#include <string>

#include "platform/terminal/console.h"
#include "platform/terminal/keyboard.h"
#include "reports/evaluation_state.h"
#include "reports/output_device.h"
#include "reports/print_lines.h"
#include "reports/report_period.h"
#include "store/data_state.h"
#include "store/number_texts.h"
#include "ui/prompts.h"

namespace reports {

namespace {

constexpr std::int16_t kReportWidth = 79;
constexpr char kEsc = 27;

struct AccountList {
    int first, last;
    std::string_view title;   // 60 characters
    std::string_view header;  // 59 characters
};
constexpr AccountList kAccountLists[2] = {
    {1, 60, "S U M M E N   D E R   E I N N A H M E - K O N T E N         ",
     "Konto    Art der Einnahme                 Brutto           "},
    {61, 120, "S U M M E N   D E R   A U S G A B E - K O N T E N           ",
     "Konto    Art der Ausgabe                  Brutto           "},
};

// One list; false when Esc at a screen pause ends the account sums.
bool ListAccounts(const AccountList& list) {
    platform::ClrScr();
    PrintText(PrintMargin() + Text(list.title) + PeriodText() + Text(kLineEnd));
    PrintRule(kReportWidth, kSingleRule);
    // These 20 characters and the 59 of the list's header make up the 79 of kReportWidth.
    PrintText(PrintMargin() + Text(list.header) + "MWSt.          Netto" + Text(kLineEnd));
    PrintText(kLineEnd);
    // The title, the rule, the header and the empty line already stand on the page.
    LineCount = 4;
    for (int account = list.first; account <= list.last; ++account) {
        Text name = store::MasterField(store::AccountName(account));
        // An account without a name is left out, even if it has sums.
        if (name.empty()) continue;
        const Amounts& sums = AccountTotals[account];
        // The name comes from the master data, hence PrintStoredLine instead of PrintText. The
        // columns 4 + 5 + 29 + 10 + 15 + 16 add up to 79, as long as the name has at most 29
        // characters.
        PrintStoredLine(PrintMargin() + store::IntToText(account, 4) + "     " + name +
                        store::Replicate(static_cast<std::int16_t>(29 - name.size()), ' ') +
                        Money(sums.gross, 10) + Money(sums.tax, 15) + Money(sums.net, 16));
        ++LineCount;
        // With 23 lines per page the first stop comes after 19 accounts, since 4 lines are taken,
        // and the later ones after 23 each. The printer runs through without a stop.
        if (LineCount >= PageLength && !ToPrinter()) {
            LineCount = 0;
            if (platform::ReadKeyStroke().ch == kEsc) return false;
        }
    }
    PrintRule(kReportWidth, kSingleRule);
    TablePause();
    return true;
}

void ResultLine(std::string_view caption, const Amounts& sums) {
    PrintText(PrintMargin() + Text(caption) + Money(sums.gross, 10) + " DM     MWSt. =" +
              Money(sums.tax, 9) + " DM     Netto =" + Money(sums.net, 10) + Text(kLineEnd));
}

}  // namespace

void AccountSumsReport() {
    // Esc in the income list ends the whole report, so the expense list is not shown either.
    for (const AccountList& list : kAccountLists)
        if (!ListAccounts(list)) return;
}

void TotalResultReport() {
    platform::ClrScr();
    PrintText(PrintMargin() + "G E S A M T E R G E B N I S   " + Text(30, ' ') + PeriodText() +
              Text(kLineEnd));
    PrintRule(kReportWidth, kSingleRule);
    const Amounts& income = TableTotals[kIncome];
    const Amounts& expense = TableTotals[kExpense];
    ResultLine("Einnahmen:  Brutto =", income);
    ResultLine("Ausgaben:   Brutto =", expense);
    PrintRule(kReportWidth, kSingleRule);
    // Each column is subtracted on its own; a negative amount means that the expenses outweigh the
    // income.
    ResultLine("Differenz:  Brutto =",
               {income.gross - expense.gross, income.tax - expense.tax, income.net - expense.net});
    PrintRule(kReportWidth, kDoubleRule);
    // The screen waits so that the result can be read; the printer only moves on three lines,
    // without the request for a new sheet that TablePause makes.
    if (ToPrinter())
        PrintText("\r\n\r\n\r\n");
    else
        ui::WaitForAnyKey();
}

}  // namespace reports
