/*
 * Runs the tax tool over a small set of books and holds its ustva and euer output against the
 * figures FINORAK itself prints from the same books. Before each test the fixture writes fresh
 * master data and bookings for 2002 into its own temporary directory. A test gathers the printed
 * side through PrintedFigures and the tool's side through Steuer and CsvRows, and compares them
 * once Point has turned decimal commas into points. Other tests pin exact output and the German
 * messages for unusable arguments.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "store/records.h"
#include "support/bookings_file.h"
#include "support/printed_reports.h"
#include "support/test_support.h"

namespace {

using testsupport::BookingTexts;

void Put(store::MasterDataRecord& master, store::TextField field, const char* text) {
    store::SetField(master.bytes, field, text);
}

// Rates 16 and 7; income at both, at 5 % (another rate) and at 0 %, expenses
// at several rates, a transfer on the neutral account with a rate, and a
// booking of May outside the first quarter.
void WriteBooks(const std::filesystem::path& folder) {
    store::MasterDataRecord master{};
    Put(master, store::kCompanyName, "Firma Steuer");
    Put(master, store::kFullVatRate, "16");
    Put(master, store::kReducedVatRate, "7");
    Put(master, store::AccountName(0), "Neutral");
    Put(master, store::AccountName(1), "Erloese");
    Put(master, store::AccountName(2), "Zinsen");
    Put(master, store::AccountName(61), "Wareneinkauf");
    Put(master, store::AccountName(62), "Porto");
    Put(master, store::MoneyAccountName(1), "Kasse");
    // The file is the record's bytes as they stand. The length is given because a string built
    // from the bare pointer would end at the first zero byte.
    testsupport::WriteFile(
        folder / "FINORAK.STD",
        std::string(reinterpret_cast<const char*>(master.bytes), sizeof master.bytes));
    // Order of the texts: number, E for income or A for expense, day, gross amount, VAT rate,
    // account, money account, text. Amounts include the tax: 116.33 at 16 % is 100.28 net and
    // 16.05 tax.
    std::vector<BookingTexts> bookings = {
        {"1", "E", "05.01.", "116.33", "16", "1", "1", "voll"},
        {"2", "E", "10.02.", "53.49", "7", "1", "1", "ermaessigt"},
        {"3", "E", "11.02.", "105.55", "5", "1", "1", "anderer Satz"},
        {"4", "E", "12.03.", "250.75", "0", "2", "1", "ohne Steuer"},
        {"5", "A", "13.03.", "11.60", "16", "61", "1", "Einkauf"},
        {"6", "A", "14.03.", "10.70", "7", "62", "1", "Porto"},
        {"7", "A", "15.03.", "116", "16", "0", "1", "Umbuchung"},
        {"8", "E", "02.05.", "232.00", "16", "1", "1", "Mai"},
        {"9", "A", "03.05.", "21.40", "7", "61", "1", "Mai"},
    };
    testsupport::WriteFile(folder / "FINORAK.B02", testsupport::BookingsFileOf(bookings));
}

// The tool is given no directory and finds the books in the working directory, hence the cd. The
// path is quoted for the shell; the arguments are not, so they split at blanks into separate
// words.
testsupport::ShellRun Steuer(const std::filesystem::path& folder, const std::string& arguments) {
    return testsupport::RunShell("cd '" + folder.string() + "' && '" FINORAK_STEUER_BINARY "' " +
                                 arguments);
}

// The CSV rows by their first field.
std::map<std::string, std::vector<std::string>> CsvRows(const std::string& csv) {
    std::map<std::string, std::vector<std::string>> rows;
    std::istringstream lines(csv.substr(3));  // the byte order mark
    for (std::string line; std::getline(lines, line);) {
        // getline splits at the line feed, which leaves the carriage return of the CSV's line ends
        // on the last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> fields(1);
        for (char ch : line) {
            if (ch == ';')
                fields.emplace_back();
            else
                fields.back() += ch;
        }
        // The row for income at 0 % has no Kennzahl, so its first field is empty and the
        // description becomes the key. A later row with the same key replaces an earlier one.
        rows[fields[0].empty() ? fields[1] : fields[0]] = fields;
    }
    return rows;
}

std::string Point(std::string comma) {
    for (char& ch : comma)
        if (ch == ',') ch = '.';
    return comma;
}

// What the program prints: the income table's rate lines ("Summe MWSt.
// 16.00 % :" gross, tax, net), the expense table's sum, and the total
// result's taxes and gross difference.
struct Printed {
    std::map<std::string, std::vector<std::string>> rateLines;  // by rate
    std::string incomeTax, expenseTax, grossDifference, incomeNet, expenseNet;
};

Printed PrintedFigures(const std::filesystem::path& folder, const std::string& period) {
    std::string steps = period + "A{Up}{Up}{Up}{Up}{Up}{Enter}";  // both tables and the total
    std::istringstream lines(testsupport::ProgramPrintout(folder, "2002-05-01", steps));
    Printed p;
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> w = testsupport::Words(line);
        std::size_t n = w.size();
        // The three amounts are counted from the end, so they are found whether the percent sign
        // and the colon are one word or two; that is why seven words are enough.
        if (n >= 7 && w[0] == "Summe" && w[1] == "MWSt.")
            p.rateLines[w[2]] = {w[n - 3], w[n - 2], w[n - 1]};
        // Returns the amount from the first "word = amount" in the line, or an empty text without
        // a match. The bound i + 2 < n keeps the amount's index inside the line.
        auto after = [&](const char* word) {
            for (std::size_t i = 0; i + 2 < n; ++i)
                if (w[i] == word && w[i + 1] == "=") return w[i + 2];
            return std::string();
        };
        if (n > 0 && w[0] == "Einnahmen:")
            p.incomeTax = after("MWSt."), p.incomeNet = after("Netto");
        if (n > 0 && w[0] == "Ausgaben:")
            p.expenseTax = after("MWSt."), p.expenseNet = after("Netto");
        if (n > 0 && w[0] == "Differenz:") p.grossDifference = after("Brutto");
    }
    return p;
}

class TaxTest : public ::testing::Test {
  protected:
    void SetUp() override { WriteBooks(dir.path()); }
    testsupport::TempDir dir;
};

// Each period is given twice, as the tool's argument and as the first and last day typed into the
// program. For May, Kz 83 is 32.00 from booking 8 less 1.40 from booking 9, so 30.60; for the
// whole year it is 56.58 less 3.70, so 52.88.
TEST_F(TaxTest, VatReturnTaxesAreThoseTheProgramPrintsForThePeriod) {
    const struct {
        const char *period, *typedFirst, *typedLast;
    } periods[] = {{"Q1", "1.1", "31.3"}, {"JAHR", "1.1", "31.12"}, {"5", "1.5", "31.5"}};
    for (const auto& c : periods) {
        SCOPED_TRACE(c.period);
        Printed printed =
            PrintedFigures(dir.path(), testsupport::PeriodKeys(c.typedFirst, c.typedLast));
        testsupport::ShellRun run =
            Steuer(dir.path(), std::string("ustva -j 2002 --format csv --zeitraum ") + c.period);
        ASSERT_EQ(run.status, 0) << run.errors;
        auto rows = CsvRows(run.output);
        EXPECT_EQ(Point(rows["81"][3]), printed.rateLines["16.00"][1]);
        EXPECT_EQ(Point(rows["86"][3]), printed.rateLines["7.00"][1]);
        EXPECT_EQ(Point(rows["66"][3]), printed.expenseTax);
        // Kz 81 + 86 + 36 is the income tax, Kz 83 the tax difference.
        long taxes = testsupport::Cents(Point(rows["81"][3])) +
                     testsupport::Cents(Point(rows["86"][3])) +
                     testsupport::Cents(Point(rows["35"][3]));
        EXPECT_EQ(taxes, testsupport::Cents(printed.incomeTax));
        EXPECT_EQ(testsupport::Cents(Point(rows["83"][3])),
                  testsupport::Cents(printed.incomeTax) - testsupport::Cents(printed.expenseTax));
    }
}

// 116.33 at 16 % is 100.28 net: the base becomes 100, while the tax stays 16,05 and is not worked
// out again from the shortened base. 53.49 at 7 % is 49.99 net and gives 49, not 50. Taxes of
// 16.05 + 3.50 + 5.03 less 2.30 input tax make 22.28.
TEST_F(TaxTest, VatReturnOfTheFirstQuarterAsTheFormAsks) {
    testsupport::ShellRun run = Steuer(dir.path(), "ustva -j 2002 --zeitraum q1 --format csv");
    ASSERT_EQ(run.status, 0) << run.errors;
    // Bases in whole euros, the cents left off; taxes to the cent. The
    // neutral account's rate counts nowhere.
    EXPECT_EQ(run.output,
              "\xEF\xBB\xBF"
              "Kennzahl;Bezeichnung;Bemessungsgrundlage;Steuer\r\n"
              "81;Umsätze zum Steuersatz von 16 %;100;16,05\r\n"
              "86;Umsätze zum Steuersatz von 7 %;49;3,50\r\n"
              "35;Umsätze zu anderen Steuersätzen (Steuer: Kz 36);100;5,03\r\n"
              ";Umsätze zu 0 % (nicht besteuert);250;\r\n"
              "66;Vorsteuerbeträge;;2,30\r\n"
              "83;Verbleibende Umsatzsteuer-Vorauszahlung;;22,28\r\n");
    // A two-digit year and a capital Q1 name the same return as above. Without --format the output
    // is text, where Kz 36 has its own line instead of sharing the row of Kz 35.
    testsupport::ShellRun text = Steuer(dir.path(), "ustva -j 02 --zeitraum Q1");
    EXPECT_EQ(text.status, 0);
    for (const char* line :
         {"Umsatzsteuer-Voranmeldung 2002: 1. Quartal\n", "Firma Steuer\n", "Istversteuerung",
          "Beträge in EUR\n",
          "81  Umsätze zum Steuersatz von 16 %                          100         16,05\n",
          "36  Steuer auf die Umsätze der Kz 35                                      5,03\n",
          "83  Verbleibende Umsatzsteuer-Vorauszahlung                              22,28\n"})
        EXPECT_NE(text.output.find(line), std::string::npos) << line << text.output;
}

TEST_F(TaxTest, EuerResultIsTheGrossDifferenceOfTheTotalResult) {
    testsupport::WriteFile(dir.path() / "FINORAK.KTO",
                           "konto 1 8400 euer 15\nkonto 2 euer 15\nkonto 61 3400 euer 27\n");
    Printed printed = PrintedFigures(dir.path(), "");
    testsupport::ShellRun run = Steuer(dir.path(), "euer -j 2002 --format csv");
    ASSERT_EQ(run.status, 0) << run.errors;
    auto rows = CsvRows(run.output);
    EXPECT_EQ(Point(rows["Betriebseinnahmen (netto)"][2]), printed.incomeNet);
    EXPECT_EQ(Point(rows["Vereinnahmte Umsatzsteuer"][2]), printed.incomeTax);
    EXPECT_EQ(Point(rows["Betriebsausgaben (netto)"][2]), printed.expenseNet);
    EXPECT_EQ(Point(rows["Gezahlte Vorsteuer"][2]), printed.expenseTax);
    // 701.54 + 56.58 - 40.00 - 3.70 = 714.42, the same as gross income less gross expenses, 758.12
    // - 43.70, with the transfer left out.
    EXPECT_EQ(Point(rows["Gewinn (Verlust negativ)"][2]), printed.grossDifference);
    // The lines of the assignment, and the account without one named.
    EXPECT_EQ(rows["15"][1], "Konten 1, 2");
    // Account 1 over the whole year is 100.28 + 49.99 + 100.52 + 200.00 = 450.79 net; with 250.75
    // on account 2 that makes 701.54.
    EXPECT_EQ(rows["15"][2], "701,54");
    EXPECT_EQ(rows["27"][1], "Konto 61 Wareneinkauf");
    EXPECT_EQ(rows["27"][2], "30,00");
    EXPECT_EQ(rows["ohne Zeile: Konto 62 Porto"][2], "10,00");
}

TEST_F(TaxTest, RefusesWhatItCannotUseInGerman) {
    const struct {
        const char *arguments, *message;
    } cases[] = {
        {"", "Welcher Befehl? ustva oder euer"},
        {"ustva -j 2002", "Die Angabe --zeitraum fehlt."},
        {"ustva -j 2002 --zeitraum Q5", "--zeitraum Q5: kein Monat 1..12"},
        {"euer -j 2003", "FINORAK.B03"},
        {"euer -j 2002 --format xls", "Ungültiger Wert für --format: xls"},
    };
    for (const auto& c : cases) {
        testsupport::ShellRun run = Steuer(dir.path(), c.arguments);
        EXPECT_NE(run.status, 0) << c.arguments;
        EXPECT_NE(run.errors.find(c.message), std::string::npos)
            << c.arguments << ": " << run.errors;
    }
    testsupport::ShellRun help = Steuer(dir.path(), "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("ustva"), std::string::npos);
    EXPECT_NE(help.output.find("Befehle:"), std::string::npos) << help.output;
    EXPECT_EQ(help.output.find("Subcommands"), std::string::npos) << help.output;
}

}  // namespace
