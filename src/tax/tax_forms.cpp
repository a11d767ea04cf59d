/*
 * Lays out finished tax figures as German forms, each in two shapes: aligned text with a heading,
 * and CSV rows without one. The sums arrive ready in VatFigures and EuerFigures; here they are
 * only rounded, labelled and put in order. The text forms build their rows through VatRow and
 * AmountRow, which rely on PadRight and PadLeft for the columns, while the CSV forms begin with
 * CsvStart and append row by row. A row added to one shape has to be added to its twin by hand.
 */
#include "tax/tax_forms.h"

#include <cmath>

#include "export/csv_writer.h"
#include "export/export_booking.h"
#include "export/export_texts.h"
#include "platform/cp437.h"
#include "store/number_texts.h"
#include "tax/columns.h"

namespace tax {

namespace {

// With the 4 columns of the Kennzahl, a VAT row is 4 + 46 + 14 + 14 = 78 characters wide and an
// EÜR row 4 + 46 + 14 = 64; the dashed rules are computed from the same constants.
constexpr std::size_t kLabelWidth = 46;
constexpr std::size_t kAmountWidth = 14;

// A base as the form takes it: whole units, the cents left off.
std::string WholeUnits(double value) {
    // Rounding to cents comes first, because a sum of doubles may end up a hair below its true
    // value: 1234.9999999 has to give 1235, not 1234. Truncation goes towards zero, so 1234.99
    // gives 1234 and -1234.99 gives -1234.
    return std::to_string(static_cast<long long>(std::trunc(store::RoundDecimal(value, 2))));
}

std::string Cents(double value) { return exports::DecimalComma(value); }

std::string Rate(double rate) { return exports::ShortDecimalComma(rate) + " %"; }

// The title, the company, the cash basis in the form's words and the currency.
std::string Heading(const std::string& title, const std::string& basis,
                    const FormHeading& heading) {
    return title + "\n" + heading.company + "\n" + basis +
           ": jede Buchung zählt am Tag ihrer Zahlung (ihrem Datum).\nBeträge in " +
           heading.currency + "\n\n";
}

// One row of the VAT return: Kennzahl, label, base, tax (each may be empty).
std::string VatRow(const std::string& code, const std::string& label, const std::string& base,
                   const std::string& tax) {
    // A label wider than its column is not cut but pushes the amounts to the right. Empty amounts
    // become blanks, which the loop below takes off the end of the row again.
    std::string row = PadRight(code, 4) + PadRight(label, kLabelWidth) +
                      PadLeft(base, kAmountWidth) + PadLeft(tax, kAmountWidth);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row + "\n";
}

std::string AmountRow(const std::string& label, double amount) {
    // The label also takes the 4 columns that a VAT row gives to the Kennzahl, so the amounts end
    // at the same column as the base there.
    return PadRight(label, kLabelWidth + 4) + PadLeft(Cents(amount), kAmountWidth) + "\n";
}

std::string AccountName(const store::MasterDataRecord& master, int account) {
    // The names are stored in CP437 and have to be converted before padding, which counts UTF-8
    // characters.
    return platform::Cp437ToUtf8(exports::AccountNameOf(master, account));
}

std::string AccountsOf(const EuerLine& line, const store::MasterDataRecord& master) {
    // One account is shown with its name, several by number only: "Konto 12 Miete" but "Konten 12,
    // 15". The set yields the numbers in ascending order without repeats. EuerFiguresOf enters an
    // account in each line it creates, so the list is not empty for its figures.
    std::string text = line.accounts.size() == 1 ? "Konto" : "Konten";
    bool first = true;
    for (int account : line.accounts) {
        text += std::string(first ? " " : ", ") + std::to_string(account);
        if (line.accounts.size() == 1) text += " " + AccountName(master, account);
        first = false;
    }
    return text;
}

}  // namespace

std::string VatReturnText(const VatFigures& f, const TaxPeriod& period,
                          const FormHeading& heading) {
    std::string out =
        Heading("Umsatzsteuer-Voranmeldung " + std::to_string(heading.year) + ": " + period.name,
                "Istversteuerung", heading);
    out += VatRow("Kz", "Bezeichnung", "Bemessungsgr.", "Steuer");
    out += std::string(4 + kLabelWidth + 2 * kAmountWidth, '-') + "\n";
    out += VatRow("81", "Umsätze zum Steuersatz von " + Rate(f.fullRate), WholeUnits(f.full.net),
                  Cents(f.full.tax));
    out += VatRow("86", "Umsätze zum Steuersatz von " + Rate(f.reducedRate),
                  WholeUnits(f.reduced.net), Cents(f.reduced.tax));
    // Income at other rates takes two rows here, base under 35 and tax under 36; the CSV form puts
    // both into the single row 35 and names Kz 36 in the label.
    out += VatRow("35", "Umsätze zu anderen Steuersätzen", WholeUnits(f.other.net), "");
    out += VatRow("36", "Steuer auf die Umsätze der Kz 35", "", Cents(f.other.tax));
    out += VatRow("", "Umsätze zu 0 % (nicht besteuert)", WholeUnits(f.zero.net), "");
    out += VatRow("66", "Vorsteuerbeträge", "", Cents(f.expenses.tax));
    // Payment works on the unrounded sums and also counts the tax of the 0 % class, for which the
    // form has no amount column filled.
    out += VatRow("83", "Verbleibende Umsatzsteuer-Vorauszahlung", "", Cents(f.Payment()));
    return out;
}

std::string VatReturnCsv(const VatFigures& f) {
    std::string out = exports::CsvStart();
    exports::AppendCsvRow(out, {"Kennzahl", "Bezeichnung", "Bemessungsgrundlage", "Steuer"});
    exports::AppendCsvRow(out, {"81", "Umsätze zum Steuersatz von " + Rate(f.fullRate),
                                WholeUnits(f.full.net), Cents(f.full.tax)});
    exports::AppendCsvRow(out, {"86", "Umsätze zum Steuersatz von " + Rate(f.reducedRate),
                                WholeUnits(f.reduced.net), Cents(f.reduced.tax)});
    exports::AppendCsvRow(out, {"35", "Umsätze zu anderen Steuersätzen (Steuer: Kz 36)",
                                WholeUnits(f.other.net), Cents(f.other.tax)});
    exports::AppendCsvRow(out,
                          {"", "Umsätze zu 0 % (nicht besteuert)", WholeUnits(f.zero.net), ""});
    exports::AppendCsvRow(out, {"66", "Vorsteuerbeträge", "", Cents(f.expenses.tax)});
    exports::AppendCsvRow(
        out, {"83", "Verbleibende Umsatzsteuer-Vorauszahlung", "", Cents(f.Payment())});
    return out;
}

std::string EuerText(const EuerFigures& f, const store::MasterDataRecord& master,
                     const FormHeading& heading) {
    std::string out =
        Heading("Anlage EÜR " + std::to_string(heading.year) + ": Einnahmenüberschussrechnung",
                "Zufluss und Abfluss", heading);
    out += AmountRow("Betriebseinnahmen (netto)", f.income.net);
    out += AmountRow("Vereinnahmte Umsatzsteuer", f.income.tax);
    out += AmountRow("Betriebsausgaben (netto)", f.expenses.net);
    out += AmountRow("Gezahlte Vorsteuer", f.expenses.tax);
    out += std::string(4 + kLabelWidth + kAmountWidth, '-') + "\n";
    // Rounded before the sign is tested, so that a remainder such as -0.001 reads as "Gewinn" with
    // 0,00 and not as a loss. The word carries the sign, hence the absolute amount.
    double result = store::RoundDecimal(f.Result(), 2);
    out += AmountRow(result >= 0 ? "Gewinn" : "Verlust", std::fabs(result));
    if (!f.lines.empty()) {
        out += "\nZeilen der Anlage EÜR (netto)\n";
        // The map gives the lines in ascending order of their number. Amount shows a line with
        // expenses alone as a positive figure, but one with income 100 and expenses 150 as -50.
        for (const auto& [number, line] : f.lines)
            out += AmountRow("Zeile " + std::to_string(number) + ": " + AccountsOf(line, master),
                             line.Amount());
    }
    if (!f.unassigned.empty()) {
        out += "\nKonten ohne Zeile der Anlage EÜR (netto)\n";
        for (const auto& [account, line] : f.unassigned)
            out += AmountRow(AccountsOf(line, master), line.Amount());
    }
    return out;
}

std::string EuerCsv(const EuerFigures& f, const store::MasterDataRecord& master) {
    std::string out = exports::CsvStart();
    exports::AppendCsvRow(out, {"Zeile", "Bezeichnung", "Betrag"});
    exports::AppendCsvRow(out, {"", "Betriebseinnahmen (netto)", Cents(f.income.net)});
    exports::AppendCsvRow(out, {"", "Vereinnahmte Umsatzsteuer", Cents(f.income.tax)});
    exports::AppendCsvRow(out, {"", "Betriebsausgaben (netto)", Cents(f.expenses.net)});
    exports::AppendCsvRow(out, {"", "Gezahlte Vorsteuer", Cents(f.expenses.tax)});
    // Here the figure keeps its sign, as the label says, while the text form chooses between two
    // words.
    exports::AppendCsvRow(out, {"", "Gewinn (Verlust negativ)", Cents(f.Result())});
    for (const auto& [number, line] : f.lines)
        exports::AppendCsvRow(
            out, {std::to_string(number), exports::SpreadsheetText(AccountsOf(line, master)),
                  Cents(line.Amount())});
    // These rows have an empty Zeile just like the summary rows above; the words "ohne Zeile" in
    // the label tell them apart.
    for (const auto& [account, line] : f.unassigned)
        exports::AppendCsvRow(
            out, {"", exports::SpreadsheetText("ohne Zeile: " + AccountsOf(line, master)),
                  Cents(line.Amount())});
    return out;
}

}  // namespace tax
