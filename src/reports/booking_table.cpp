/*
 * Writes a booking table piece by piece: title and column heading, a line for each booking, and
 * the carry-over between pages. TableTitle has to run before the first BookingLine, because it
 * loads the RateClasses by which income is sorted into RateTotals. CarryOver prints TableTotals,
 * which are not added up here. ColumnHeader sets the shared LineCount and BookingLine raises it,
 * but nothing here compares it with a page length.
 */
#include "reports/booking_table.h"

#include <string>

#include "reports/output_device.h"
#include "reports/print_lines.h"
#include "reports/rate_classes.h"
#include "reports/report_period.h"
#include "store/data_state.h"
#include "store/number_texts.h"

namespace reports {

namespace {

// The titles of the income and the expense table, 18 characters each.
constexpr std::string_view KindCaptions[2] = {"E I N N A H M E N ", "A U S G A B E N   "};

constexpr std::size_t kScreenTextLength = 19;
// A constant of its own: clang 14 crashes on this literal as the start of a
// local initialiser.
constexpr std::string_view kAccountMark = " ∙  Konto "_cp;

Text Line(std::string_view text) { return PrintMargin() + Text(text) + Text(kLineEnd); }

// A booking whose rate falls into no class is left out of RateTotals, so the three classes need
// not add up to the whole table. The zero class takes gross and net only.
void AddToRateClass(const BookingAmounts& amounts) {
    Amounts booking{amounts.gross, amounts.tax, amounts.net};
    switch (RateClassOf(amounts.rate, RateClasses.reduced, RateClasses.full)) {
        case RateClass::Zero:
            RateTotals[0].gross += amounts.gross;
            RateTotals[0].net += amounts.net;
            break;
        case RateClass::Reduced: Add(RateTotals[1], booking); break;
        case RateClass::Full: Add(RateTotals[2], booking); break;
        case RateClass::None: break;
    }
}

}  // namespace

// Account part and blanks together fill 28 characters, so the period starts 60 characters behind
// the margin, as in TableTitle: 18 + 13 + 1 + 28. The part ":  Konto 7" has 10 characters and gets
// 18 blanks.
platform::IoResult ContinuationHeading(int kind, std::string_view accountPart) {
    return PrintText(PrintMargin() + Text(KindCaptions[kind]) + " (Fortsetzung" +
                     Text(accountPart) + ")" +
                     store::Replicate(static_cast<std::int16_t>(28 - accountPart.size()), ' ') +
                     PeriodText() + Text(kLineEnd));
}

void TableTitle(EvaluationMode mode, int kind) {
    RateClasses = {store::DecimalOrZero(store::MasterField(store::kReducedVatRate)),
                   store::DecimalOrZero(store::MasterField(store::kFullVatRate))};
    // The first failed write skips the rest of the title, but ColumnHeader still runs in the table
    // modes and sets the LineCount.
    platform::IoResult code = 0;
    if (ToPrinter() && (mode == IncomeTable || mode == ExpenseTable || mode == TablesAndTotal)) {
        Text company = store::MasterField(store::kCompanyName);
        code = PrintStoredLine(PrintMargin() + company);
        if (code == 0)
            code = PrintText(
                Line(store::Replicate(static_cast<std::int16_t>(company.size()), kSingleRule)));
        if (code == 0) code = PrintText(kLineEnd);
        LineCount = 3;
    }
    // Modes without a table stop here, after the rate classes have been set for them too.
    if (mode == TotalResultOnly || mode == AccountSumsThenTotal) return;
    if (code == 0) code = PrintText(PrintMargin() + Text(KindCaptions[kind]));
    if (code == 0) {
        if (mode == SingleAccount) {
            Text name = store::MasterField(store::AccountName(ChosenAccount));
            Text part = Text(kAccountMark) + std::to_string(ChosenAccount) + ":  " + name;
            // Pads the number to three places. Mark 10, number 3, colon and blanks 3 and name 26
            // make the 42 characters that the other modes leave blank, so the period keeps its
            // column.
            if (ChosenAccount < 10) part += ' ';
            if (ChosenAccount < 100) part += ' ';
            part += store::Replicate(static_cast<std::int16_t>(26 - name.size()), ' ');
            code = PrintStored(part);
        } else {
            code = PrintText(Text(42, ' '));
        }
    }
    if (code == 0) PrintText(PeriodText() + Text(kLineEnd));
    ColumnHeader();
}

void ColumnHeader() {
    PrintRule(kTableWidth, '-');
    PrintText(Line("Datum   Beleg     Konto   Brutto   MWSt.    MWSt.    Netto  Buchungstext"));
    PrintText(Line("                 (intern)  (DM)    (%)      (DM)     (DM)"));
    PrintText(kLineEnd);
    // Title or continuation line, rule, two heading lines and the empty line.
    LineCount = 5;
}

// Takes the texts from the BookingBuffer but the figures from amounts, so the caller must pass
// those of the booking now in the buffer.
void BookingLine(int kind, const BookingAmounts& amounts) {
    // One line for every booking of a year: its buffer is kept.
    static Text line;
    const std::uint8_t* booking = store::BookingBuffer.bytes;
    line.assign(MarginText());
    line += store::FieldText(booking, store::kDate);
    line += "  ";
    store::AppendPadded(line, store::FieldText(booking, store::kVoucher), 11);
    store::AppendPadded(line, store::FieldText(booking, store::kAccount), 4);
    AppendMoney(line, amounts.gross, 9);
    AppendMoney(line, amounts.rate, 7);
    AppendMoney(line, amounts.tax, 9);
    AppendMoney(line, amounts.net, 10);
    line += "  ";
    // The booking text: whole on the printer, cut on the screen.
    std::string_view text = store::FieldText(booking, store::kBookingText);
    // Only the view is shortened, not the record: of 25 characters the screen shows the first 19.
    if (!ToPrinter() && text.size() > kScreenTextLength) text = text.substr(0, kScreenTextLength);
    line += text;
    PrintStoredLine(line);
    ++LineCount;
    if (kind == kIncome) AddToRateClass(amounts);
}

void CarryOver(EvaluationMode mode, int kind) {
    PrintRule(kTableWidth, kDottedRule);
    const Amounts& sums = TableTotals[kind];
    // The tax width of 16 spans the rate column (7) and the tax column (9) of BookingLine, so the
    // sums stand under their columns.
    platform::IoResult code =
        PrintText(PrintMargin() + Text("Übertrag:             "_cp) + Money(sums.gross, 10) +
                  Money(sums.tax, 16) + Money(sums.net, 10) + Text(21, ' '));
    TablePause();
    if (code == 0)
        ContinuationHeading(
            kind, mode == SingleAccount ? ":  Konto " + std::to_string(ChosenAccount) : "");
    // Runs even if the carry-over could not be written, so that the LineCount starts again for the
    // new page.
    ColumnHeader();
}

}  // namespace reports
