#include "reports/evaluation_report.h"

#include <string>

#include "platform/files/files.h"
#include "platform/terminal/console.h"
#include "reports/booking_table.h"
#include "reports/evaluation_pass.h"
#include "reports/output_device.h"
#include "reports/print_lines.h"
#include "reports/report_period.h"
#include "reports/summary_reports.h"
#include "store/data_state.h"
#include "store/error_box.h"
#include "store/number_texts.h"
#include "ui/windows.h"

namespace reports {

namespace {

struct KindChoice {
    bool income, expense;
};

bool WithTables(EvaluationMode mode) {
    return mode != TotalResultOnly && mode != AccountSumsThenTotal;
}

// The single-account question at the foot of the screen: false when the
// input is empty or no number, and the evaluation ends without output.
bool AskForAccount() {
    for (;;) {
        platform::GotoXY(25, 20);
        platform::Write("Welche Kontonummer ?      ");
        platform::GotoXY(46, 20);
        std::int32_t account = 0;
        if (!store::ParseInteger(platform::ReadLine(80), account)) return false;
        if (account >= 0 && account < store::kAccountCount &&
            !store::MasterField(store::AccountName(static_cast<int>(account))).empty()) {
            ChosenAccount = static_cast<std::int16_t>(account);
            return true;
        }
    }
}

KindChoice KindsOf(EvaluationMode mode) {
    switch (mode) {
        case IncomeTable: return {true, false};
        case ExpenseTable: return {false, true};
        case SingleAccount: return {ChosenAccount <= 60, ChosenAccount == 0 || ChosenAccount > 60};
        default: return {true, true};
    }
}

// Keeps the first failure of the driver's own writes: a failure the
// printer channel reports once must not be overwritten by a later success.
void Keep(platform::IoResult& kept, platform::IoResult code) {
    if (kept == 0) kept = code;
}

platform::IoResult RateLine(const Text& caption, const Amounts& sums) {
    return PrintText(PrintMargin() + caption + Money(sums.gross, 10) + Money(sums.tax, 16) +
                     Money(sums.net, 10) + Text(kLineEnd));
}

Text RateCaption(store::TextField rateField) {
    return "Summe MWSt. " + Money(store::DecimalOrZero(store::MasterField(rateField)), 5) + " % : ";
}

// The rate lines and the sum line closing a table; the result of the
// driver's own writes.
platform::IoResult TableEnd(int kind) {
    platform::IoResult code = 0;
    PrintRule(kTableWidth, kSingleRule);
    int room = kind == kIncome ? PageLength - 6 : PageLength - 2;
    if (LineCount > room) {
        TablePause();
        Keep(code, ContinuationHeading(kind, ""));
        ColumnHeader();
    }
    Keep(code, PrintText(kLineEnd));
    if (kind == kIncome) {
        Keep(code, RateLine("Summe MWSt.  0.00 % : ", RateTotals[0]));
        Keep(code, RateLine(RateCaption(store::kReducedVatRate), RateTotals[1]));
        Keep(code, RateLine(RateCaption(store::kFullVatRate), RateTotals[2]));
        PrintRule(kTableWidth, '-');
    }
    const Amounts& sums = TableTotals[kind];
    Keep(code, PrintText(PrintMargin() + "S U M M E : " + Money(sums.gross, 20) +
                         Money(sums.tax, 16) + Money(sums.net, 10) + Text(kLineEnd)));
    // Only what reached the printer counts as written.
    Keep(code, PassOnPrinted());
    PrintRule(kTableWidth, kDoubleRule);
    TablePause();
    return code;
}

// The names of the evaluations, as the menu has them, for their printouts.
constexpr std::string_view kEvaluationNames[] = {"Geld-Einnahmen",      "Geld-Ausgaben",
                                                 "Gesamtergebnis",      "Einnahmen/Ausgaben/Gesamt",
                                                 "Einzelnes E/A-Konto", "Summen der E/A-Konten"};

}  // namespace

void EvaluationReport(EvaluationMode mode) {
    NamePrintJob(kEvaluationNames[mode]);
    platform::TextAttr = ui::ColourDisplay ? 30 : 7;
    platform::IoResult written =
        PrintText(ParsePrinterCodes(store::MasterField(store::kPrinterCodes)));
    if (written == 0) written = PassOnPrinted();
    platform::IoResult code = written;
    if (code == 0) code = store::ReopenBookingsFile();
    if (code > 0) {
        store::ErrorBox(code);
        return;
    }
    if (mode == SingleAccount && !AskForAccount()) return;
    KindChoice kinds = KindsOf(mode);
    for (Amounts& sums : AccountTotals) sums = {};
    platform::ClrScr();
    // Kept for the next evaluation, so that it fills the room again.
    static EvaluationPass pass;
    const bool wanted[2] = {kinds.income, kinds.expense};
    PrepareEvaluation(pass, mode, wanted, WithTables(mode));

    for (int kind = kIncome; kind <= kExpense; ++kind) {
        if (!wanted[kind]) continue;
        TableTotals[kind] = {};
        for (Amounts& sums : RateTotals) sums = {};
        LineCount = 0;
        TableTitle(mode, kind);
        for (std::size_t n = 0; n < pass.count; ++n) {
            if (written > 0) return;
            const PreparedBooking& booking = pass.bookings[n];
            if (!InTable(booking, mode, kind)) continue;
            if (LineCount >= PageLength) CarryOver(mode, kind);
            const BookingAmounts& amounts = booking.amounts;
            Amounts sums{amounts.gross, amounts.tax, amounts.net};
            Add(TableTotals[kind], sums);
            // An account number no account has is counted in the table sum only.
            if (booking.account >= 0 && booking.account < store::kAccountCount)
                Add(AccountTotals[booking.account], sums);
            if (WithTables(mode)) BookingLine(kind, PreparedLine(pass, n), amounts);
        }
        if (WithTables(mode)) written = TableEnd(kind);
    }
    if (mode == AccountSumsThenTotal) AccountSumsReport();
    if (mode == TotalResultOnly || mode == TablesAndTotal || mode == AccountSumsThenTotal)
        TotalResultReport();
}

}  // namespace reports
