/*
 * Prints one evaluation by reading the bookings once for each kind wanted: EvaluationReport
 * readies the output and the file, settles the account and the kinds, then filters the bookings
 * and adds them up. The sums live in the shared evaluation state, where TableEnd finds those it
 * prints. A kind's sums are therefore cleared before its title, but the account sums just once,
 * before both kinds, so that they span the whole run.
 */
#include "reports/evaluation_report.h"

#include <string>

#include "platform/files/files.h"
#include "platform/terminal/console.h"
#include "reports/booking_pass.h"
#include "reports/booking_table.h"
#include "reports/net_and_tax.h"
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

// Indexed by kIncome and kExpense, so the order must match those constants.
constexpr char kKindLetters[2] = {'E', 'A'};

struct KindChoice {
    bool income, expense;
};

// The two modes without tables still go through the bookings for their sums; they skip the booking
// lines and the table end.
bool WithTables(EvaluationMode mode) {
    return mode != TotalResultOnly && mode != AccountSumsThenTotal;
}

// The single-account question at the foot of the screen: false when the
// input is empty or no number, and the evaluation ends without output.
bool AskForAccount() {
    // Asks again while the number is out of range or its account has no name. The range is checked
    // first, so that the name lookup and the narrowing to 16 bits see only valid numbers.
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

// Reads ChosenAccount, so a single-account run must have asked for it before. Account 60 gives the
// income table, 61 the expense table and 0 both.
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

// The widths match the sum line of TableEnd: a caption of 22 characters and a gross of 10 end 32
// characters after the margin, as do its 12 and 20.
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
    // The income table needs four lines more, three for the rates and one for the rule below them.
    // With a PageLength of 60 it moves to a new page from LineCount 55, the expense table from 59.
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

    for (int kind = kIncome; kind <= kExpense; ++kind) {
        if (!(kind == kIncome ? kinds.income : kinds.expense)) continue;
        TableTotals[kind] = {};
        for (Amounts& sums : RateTotals) sums = {};
        LineCount = 0;
        TableTitle(mode, kind);
        StartBookingPass();
        for (std::int32_t n = 1; n <= store::BookingCount; ++n) {
            // A failure here comes from the table before, as the first one starts without any. The
            // run then ends at the second table's first booking, and no total follows.
            if (written > 0) return;
            // Read before the tests, as the pass moves on by one record per call and a booking
            // that is skipped must be consumed too.
            ReadNextBooking();
            const std::uint8_t* record = store::BookingBuffer.bytes;
            if (store::FieldText(record, store::kKind) != std::string_view(&kKindLetters[kind], 1))
                continue;
            std::int32_t account = 0;
            store::ParseInteger(store::FieldText(record, store::kAccount), account);
            if (mode == SingleAccount ? account != ChosenAccount : account == 0) continue;
            if (!InReportPeriod(store::FieldText(record, store::kDate))) continue;
            // Done before the booking is added, so that the table sum still covers just the
            // bookings before it.
            if (LineCount >= PageLength) CarryOver(mode, kind);
            BookingAmounts amounts;
            amounts.gross = store::BookedAmount(store::FieldText(record, store::kGrossAmount));
            amounts.rate = store::DecimalOrZero(store::FieldText(record, store::kVatRate));
            NetAndTax split = SplitBookedGross(amounts.gross, amounts.rate);
            amounts.net = split.net;
            amounts.tax = split.tax;
            Amounts booking{amounts.gross, amounts.tax, amounts.net};
            Add(TableTotals[kind], booking);
            // An account number no account has is counted in the table sum only.
            if (account >= 0 && account < store::kAccountCount)
                Add(AccountTotals[account], booking);
            if (WithTables(mode)) BookingLine(kind, amounts);
        }
        if (WithTables(mode)) written = TableEnd(kind);
    }
    if (mode == AccountSumsThenTotal) AccountSumsReport();
    // These modes go through both kinds, so both entries of TableTotals were cleared and filled in
    // this run.
    if (mode == TotalResultOnly || mode == TablesAndTotal || mode == AccountSumsThenTotal)
        TotalResultReport();
}

}  // namespace reports
