/*
 * Runs the export binary on a fresh folder of small books and checks its CSV, its journal, its
 * messages and its exit status. The journal is also fed to hledger and ledger, whose balances must
 * agree with figures read from the printout of the program itself. Tests that need other bookings
 * change the fixture's list and write the books again before the run. The numbers in the expected
 * rows are positions in the bookings file, counted from 1 with the deleted booking included, so
 * inserting a fixture booking shifts the rows expected throughout.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "export/export_fixture.h"
#include "platform/files/files.h"
#include "store/open_books.h"
#include "support/golden.h"
#include "support/printed_reports.h"
#include "support/test_support.h"

namespace {

using exporttest::RunExport;

class ExportTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture object for each TEST_F, so each of them starts with its own
    // folder and the unchanged books of 1995, whatever another test has appended or written.
    void SetUp() override { exporttest::WriteBooks(dir.path(), exporttest::FixtureBookings()); }
    testsupport::TempDir dir;
};

TEST_F(ExportTest, CsvForGermanSpreadsheets) {
    testsupport::ShellRun run = RunExport(dir.path(), "-j 95");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    // Booking 3 is deleted, and the numbers go from 2 to 4 without closing the gap. The tax is
    // taken out of the gross amount: 10,00 at 7 % holds 10.00 * 7 / 107 = 0,65 of tax and leaves
    // 9,35 net. A field with a semicolon or a quote stands in quotes, with inner quotes doubled.
    // Booking 7 names no money account and leaves both of those columns empty.
    EXPECT_EQ(run.output,
              "\xEF\xBB\xBF"
              "Nr;Beleg;Art;Datum;Brutto;MWSt-Satz;MWSt;Netto;Konto;Kontoname;Geldkonto;"
              "Geldkontoname;Buchungstext\r\n"
              "1;R-1;Einnahme;15.03.1995;114,00;14;14,00;100,00;1;Erlöse;1;Kasse;Verkauf Ware\r\n"
              "2;\"Q;2\";Ausgabe;20.03.1995;10,00;7;0,65;9,35;61;Bürobedarf;2;Girokonto: "
              "Sparkasse;\"Papier; Stifte\"\r\n"
              "4;3;Einnahme;01.04.1995;500,00;0;0,00;500,00;2;\"Miete; Nebenkosten\";2;Girokonto: "
              "Sparkasse;\"Miete \"\"April\"\"\"\r\n"
              "5;U1;Ausgabe;05.05.1995;200,00;0;0,00;200,00;0;Neutrales Konto;2;Girokonto: "
              "Sparkasse;Umbuchung zur Kasse\r\n"
              "6;U1;Einnahme;05.05.1995;200,00;0;0,00;200,00;0;Neutrales Konto;1;Kasse;Umbuchung "
              "von der Bank\r\n"
              "7;7;Ausgabe;31.12.1995;50,50;14;6,20;44,30;62;\"Porto \"\"Ausland\"\"\";;;Porto "
              "Ende\r\n");
}

TEST_F(ExportTest, JournalForLedgerAndHledger) {
    testsupport::ShellRun run = RunExport(dir.path(), "-j 95 --format journal");
    EXPECT_EQ(run.status, 0) << run.errors;
    testsupport::ExpectText("fixture.journal", run.output);
}

TEST_F(ExportTest, LedgerAndHledgerAcceptTheJournalAndAgreeWithTheTables) {
    // The -o path is relative and RunExport changes into the folder first, so the file lands in
    // dir; the tools are then given its full path. The test stops here on failure because the
    // later checks need the journal.
    ASSERT_EQ(RunExport(dir.path(), "-j 95 --format journal -o buch.journal").status, 0);
    std::string journal = (dir.path() / "buch.journal").string();
    // The net sums of the income and expense tables (600.00 and 53.65) by
    // account, and their tax sums by rate.
    const std::string balances =
        "             9.35 DM  Ausgaben:61 Bürobedarf\n"
        "            44.30 DM  Ausgaben:62 Porto \"Ausland\"\n"
        "          -100.00 DM  Einnahmen:1 Erlöse\n"
        "          -500.00 DM  Einnahmen:2 Miete Nebenkosten\n"
        "           -14.00 DM  Steuern:Umsatzsteuer 14 %\n"
        "             6.20 DM  Steuern:Vorsteuer 14 %\n"
        "             0.65 DM  Steuern:Vorsteuer 7 %\n";
    // Accepted without a word on either output.
    for (const std::string& check : {"hledger -f " + journal + " check --strict",
                                     "ledger -f " + journal + " --pedantic balance >/dev/null"}) {
        // Both tools must be installed where the shell finds them. The journal path goes into the
        // command unquoted, so it must hold no blanks. The balance that ledger prints is sent to
        // /dev/null, which leaves only its complaints to be caught.
        testsupport::ShellRun run = testsupport::RunShell(check);
        EXPECT_EQ(run.output + run.errors, "") << check;
        EXPECT_EQ(run.status, 0) << check;
    }
    // One expected text serves both tools, because their flat listings without a total line have
    // the same layout. Income and output tax are credits and therefore negative. The semicolon of
    // "Miete; Nebenkosten" is absent from the journal's account name, since a semicolon can start
    // a comment there.
    EXPECT_EQ(testsupport::RunShell("hledger -f " + journal +
                                    " balance --flat -N Einnahmen Ausgaben Steuern")
                  .output,
              balances);
    EXPECT_EQ(testsupport::RunShell("ledger -f " + journal +
                                    " balance --flat --no-total Einnahmen Ausgaben Steuern")
                  .output,
              balances);
}

// The sums the program's own account sums report prints: per account its
// tax and net, and per kind the tax of the total result; read from the
// printer bytes.
struct PrintedSums {
    std::map<int, std::pair<std::string, std::string>> accounts;  // number: tax, net
    std::string incomeTax, expenseTax;
};

using testsupport::IsAmount;
using testsupport::Words;

// Finds the figures by the shape of a line, not by its columns. An account row starts with a word
// of digits only and ends in three amounts, the last two being tax and net: 0.65 and 9.35 for
// account 61. A total line starts with "Einnahmen:" or "Ausgaben:", and its tax is the word after
// "MWSt. =". Other lines are passed over, and an account number met twice keeps its last row.
PrintedSums SumsOfThePrintout(const std::string& printed) {
    PrintedSums sums;
    std::istringstream lines(printed);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> w = Words(line);
        std::size_t n = w.size();
        if (n >= 5 && w[0].find_first_not_of("0123456789") == std::string::npos &&
            IsAmount(w[n - 1]) && IsAmount(w[n - 2]) && IsAmount(w[n - 3]))
            sums.accounts[std::stoi(w[0])] = {w[n - 2], w[n - 1]};
        // The bound is i + 2 < n because n is unsigned: n - 2 would wrap to a huge value for a
        // line of one word.
        for (std::size_t i = 0; n > 0 && i + 2 < n; ++i)
            if (w[i] == "MWSt." && w[i + 1] == "=" && w[0] == "Einnahmen:")
                sums.incomeTax = w[i + 2];
            else if (w[i] == "MWSt." && w[i + 1] == "=" && w[0] == "Ausgaben:")
                sums.expenseTax = w[i + 2];
    }
    return sums;
}

TEST_F(ExportTest, JournalBalancesAreTheSumsTheProgramPrints) {
    // The program itself, headless: the printer chosen, then "Summen der
    // E/A-Konten" with the total result, every pause answered.
    PrintedSums printed = SumsOfThePrintout(
        testsupport::ProgramPrintout(dir.path(), "1995-05-01", testsupport::kAccountSumsAndTotal));
    // These are accounts 1, 2, 61 and 62. The size is asserted before operator[] is used below,
    // since that would add an empty entry for a missing number.
    ASSERT_EQ(printed.accounts.size(), 4u);
    EXPECT_EQ(printed.incomeTax, "14.00");
    // Booking 2 gives 0.65 and booking 7 gives 6.20.
    EXPECT_EQ(printed.expenseTax, "6.85");

    ASSERT_EQ(RunExport(dir.path(), "-j 95 --format journal -o buch.journal").status, 0);
    std::string journal = (dir.path() / "buch.journal").string();
    for (const char* tool :
         {"hledger -f %s balance --flat -N %s", "ledger -f %s balance --flat --no-total %s"}) {
        SCOPED_TRACE(tool);
        // The sum of the balances the tool lists for the accounts matching
        // the name; income and output tax stand on the credit side, so their
        // sums are the negated balances.
        auto balance = [&](const std::string& account) {
            // The tool string is itself the format, so its two %s must stay in this order: journal
            // path, then account. The tools match the account as a pattern, so Steuern:Vorsteuer
            // takes in the accounts of both rates.
            char command[512];
            std::snprintf(command, sizeof command, tool, journal.c_str(), account.c_str());
            std::string out = testsupport::RunShell(command).output;
            long cents = 0;
            std::istringstream lines(out);
            for (std::string line; std::getline(lines, line);) {
                std::vector<std::string> w = Words(line);
                // Only lines that begin with an amount in DM count. If the tool fails or lists
                // nothing, the sum stays 0.00 and the comparison with the printed figure fails.
                if (w.size() < 2 || w[1] != "DM" || !IsAmount(w[0])) continue;
                cents += testsupport::Cents(w[0]);
            }
            if (account.starts_with("Einnahmen") || account.starts_with("Steuern:Ums"))
                cents = -cents;
            char text[32];
            // The sign is written apart from the digits because the whole units of a small
            // negative sum are 0 and carry no minus: -5 cents become -0.05, and 685 cents become
            // 6.85.
            std::snprintf(text, sizeof text, "%s%ld.%02ld", cents < 0 ? "-" : "",
                          std::labs(cents) / 100, std::labs(cents) % 100);
            return std::string(text);
        };
        EXPECT_EQ(balance("Einnahmen:1"), printed.accounts[1].second);
        EXPECT_EQ(balance("Einnahmen:2"), printed.accounts[2].second);
        EXPECT_EQ(balance("Ausgaben:61"), printed.accounts[61].second);
        EXPECT_EQ(balance("Ausgaben:62"), printed.accounts[62].second);
        EXPECT_EQ(balance("Steuern:Umsatzsteuer"), printed.incomeTax);
        EXPECT_EQ(balance("Steuern:Vorsteuer"), printed.expenseTax);
    }
}

TEST_F(ExportTest, PeriodCompletedAsInTheReportPeriodDialog) {
    // The year is given here with four digits, and the days lack their leading zeros, one of them
    // its final dot too; all of this must be accepted.
    testsupport::ShellRun run = RunExport(dir.path(), "-j 1995 --von 1.4 --bis 5.5.");
    EXPECT_EQ(run.status, 0) << run.errors;
    // The header line is cut off so that the first booking stands at the start of the text. Both
    // ends of the period belong to it: booking 4 of 01.04. comes first and booking 6 of 05.05. is
    // still there, while booking 7 of 31.12. is left out.
    std::string rows = run.output.substr(run.output.find("\r\n") + 2);
    EXPECT_EQ(rows.substr(0, 2), "4;");
    EXPECT_NE(rows.find("\r\n6;"), std::string::npos);
    EXPECT_EQ(rows.find("\r\n7;"), std::string::npos);
}

TEST_F(ExportTest, OutputFileWrittenSafelyAndTheSameAsStandardOutput) {
    testsupport::ShellRun toFile = RunExport(dir.path(), "-j 95 -o ausgabe.csv");
    EXPECT_EQ(toFile.status, 0) << toFile.errors;
    EXPECT_EQ(toFile.output, "");
    // A second run without -o supplies the expected text, so the file must equal standard output
    // down to the byte order mark and the line ends.
    EXPECT_EQ(exporttest::ReadFile(dir.path() / "ausgabe.csv"),
              RunExport(dir.path(), "-j 95").output);
}

TEST_F(ExportTest, FaultyBookingExportedWithAWarning) {
    auto bookings = exporttest::FixtureBookings();
    bookings.push_back({"8", "E", "32.12.", "5", "16", "61", "9", "falsch"});
    exporttest::WriteBooks(dir.path(), bookings);
    testsupport::ShellRun run = RunExport(dir.path(), "-j 95 --bis 31.12.");
    EXPECT_EQ(run.status, 0);
    // A date key of 1232 lies behind the year's last day: not in the period.
    EXPECT_EQ(run.output.find("\r\n8;"), std::string::npos);
    // With a valid day the booking falls into the year and is exported, and the warning names the
    // faults that remain. The master data has the rates 14 and 7 but not 16, account 61 is an
    // expense account in the other bookings and stands here on an income, and money account 9 has
    // no name.
    bookings.back().date = "31.12.";
    exporttest::WriteBooks(dir.path(), bookings);
    run = RunExport(dir.path(), "-j 95");
    EXPECT_NE(run.output.find("\r\n8;8;Einnahme;31.12.1995;5,00;16;"), std::string::npos);
    EXPECT_EQ(run.errors,
              "finorak-export: Warnung: Buchung Nr. 8 ist fehlerhaft: MWSt.-Satz unzulässig, "
              "Konto-Nr. falsch, Geldkonto-Nr. falsch\n");
}

TEST_F(ExportTest, WarnsWhenTheProgramHasTheBooksOpenAndGoesOn) {
    bool alreadyLocked = true;
    // LockBooks takes no folder, so LocateBooks must name it first. The flag starts as true so
    // that the assertion below also fails if the call never sets it. The test process then holds
    // the lock while the exporter runs as a process of its own.
    ASSERT_EQ(store::LocateBooks(dir.path().string()), 0);
    ASSERT_EQ(store::LockBooks(alreadyLocked), 0);
    ASSERT_FALSE(alreadyLocked);
    testsupport::ShellRun run = RunExport(dir.path(), "-j 95");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("\r\n7;"), std::string::npos);
    EXPECT_NE(run.errors.find("Warnung: Das Programm FINORAK bearbeitet die Buchungsdaten"),
              std::string::npos);
    // Once the program lets the books go, the warning is gone.
    std::filesystem::create_directory(dir.path() / "anderes");
    // Locating and locking another folder is what gives up the lock on the first one, after which
    // the export must be silent again.
    ASSERT_EQ(store::LocateBooks((dir.path() / "anderes").string()), 0);
    ASSERT_EQ(store::LockBooks(alreadyLocked), 0);
    EXPECT_EQ(RunExport(dir.path(), "-j 95").errors, "");
}

TEST(ExportErrors, GermanMessagesAndExitStatus) {
    testsupport::TempDir dir;
    exporttest::WriteBooks(dir.path(), exporttest::FixtureBookings());
    struct Case {
        std::string arguments, message;
    };
    // The arguments reach the shell as they stand, so the redirections work. On Linux a write to
    // /dev/full fails for lack of space, which stands in for a full disk. The folder holds only
    // the books of 1995, hence the missing file for 96.
    const Case cases[] = {
        {"-j 95 -d fehlt", "FEHLT\\FINORAK.STD: Verzeichnis nicht gefunden"},
        {"-j 96", "FINORAK.B96: nicht gefunden"},
        {"-j 95 --farbe", "Unbekannte Option oder überzähliges Argument: --farbe"},
        {"-j 95 --von 32.01.", "--von 32.01.: kein gültiger Tag"},
        {"-j 95 --bis 1503", "--bis 1503: kein gültiger Tag"},
        {"-j 1800", "-j 1800: kein gültiges Jahr"},
        {"", "Die Angabe --jahr fehlt."},
        {"-j 95 --format xls", "Ungültiger Wert für --format: xls"},
        // Standard output takes the text a block at a time; a block lost on
        // the way is a failure as much as the last one.
        {"-j 95 >/dev/full", "Die Ausgabe konnte nicht geschrieben werden."},
        {"-j 95 --format journal >/dev/full", "Die Ausgabe konnte nicht geschrieben werden."},
    };
    for (const Case& c : cases) {
        testsupport::ShellRun run = RunExport(dir.path(), c.arguments);
        EXPECT_NE(run.status, 0) << c.arguments;
        // A run that fails must not leave part of a table on standard output, where a following
        // program could take it for a complete one.
        EXPECT_EQ(run.output, "") << c.arguments;
        EXPECT_NE(run.errors.find(c.message), std::string::npos)
            << c.arguments << ": " << run.errors;
    }
}

TEST(ExportHelp, GermanHelpAndVersionOnStandardOutput) {
    testsupport::TempDir dir;
    // The folder is left empty on purpose: help and version must work without any books.
    testsupport::ShellRun help = RunExport(dir.path(), "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("Aufruf"), std::string::npos);
    EXPECT_NE(help.output.find("--von"), std::string::npos);
    testsupport::ShellRun version = RunExport(dir.path(), "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.output.find("finorak-export"), std::string::npos);
}

}  // namespace

// The money accounts' balances that hledger and ledger give for the journal
// of a period, in cents by account number.
std::map<int, long> JournalMoneyBalances(const std::string& journal, const char* tool) {
    // Each tool has its own option for leaving out the total line: -N for hledger, --no-total for
    // ledger.
    std::string command = std::string(tool) + " -f " + journal +
                          (std::string(tool) == "hledger" ? " balance --flat -N Geld"
                                                          : " balance --flat --no-total Geld");
    std::map<int, long> balances;
    std::istringstream lines(testsupport::RunShell(command).output);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> w = testsupport::Words(line);
        std::size_t colon = line.find("Geld:");
        // The colon in the search text matters: the pattern Geld also matches
        // Verrechnung:Geldtransit, which is no money account. A line needs at least an amount, a
        // currency and a name.
        if (w.size() < 3 || colon == std::string::npos || !testsupport::IsAmount(w[0])) continue;
        // The number starts right after the five characters of "Geld:", and atoi stops at the
        // blank before the account's name.
        balances[std::atoi(line.c_str() + colon + 5)] = testsupport::Cents(w[0]);
    }
    return balances;
}

TEST_F(ExportTest, JournalMoneyAccountsEndWhereTheProgramsLedgerEnds) {
    // A booking of April in front of one of March: the ledger counts what
    // lies before the period wherever it stands in the file.
    auto bookings = exporttest::FixtureBookings();
    // Inserting at the front moves the other bookings up by one number, so the deleted one is now
    // 4.
    bookings.insert(bookings.begin(), {"V", "A", "10.04.", "25", "0", "61", "1", "vorn"});
    exporttest::WriteBooks(dir.path(), bookings);
    // Each period is held twice: once as the options of the exporter and once as it is typed into
    // the program. Both forms must name the same days.
    const struct {
        const char *from, *to, *typedFrom, *typedTo;
    } periods[] = {{"01.01.", "31.12.", "1.1", "31.12"}, {"15.04.", "30.06.", "15.4", "30.6"}};
    for (const auto& p : periods) {
        SCOPED_TRACE(p.from);
        std::map<int, std::string> printed =
            testsupport::LedgerClosingBalances(testsupport::ProgramPrintout(
                dir.path(), "1995-05-01",
                testsupport::PeriodKeys(p.typedFrom, p.typedTo) + testsupport::kMoneyLedgerAll));
        // Checked before operator[] is used below, which would add an empty text for a missing
        // account.
        ASSERT_EQ(printed.size(), 2u);
        ASSERT_EQ(
            RunExport(dir.path(), std::string("-j 95 --format journal -o buch.journal --von ") +
                                      p.from + " --bis " + p.to)
                .status,
            0);
        for (const char* tool : {"hledger", "ledger"}) {
            std::map<int, long> journal =
                JournalMoneyBalances((dir.path() / "buch.journal").string(), tool);
            // Account 1 ends at 389.00 in both periods. Over the whole year that is 100.00 +
            // 114.00 - 25.00 + 200.00. From 15.04. on, the first three already make an opening
            // balance of 189.00, and only the transfer of 200.00 falls into the period.
            EXPECT_EQ(journal[1], testsupport::Cents(printed[1])) << tool;
            EXPECT_EQ(journal[2], testsupport::Cents(printed[2])) << tool;
        }
    }
    // The books of 2002 and later are in euro.
    exporttest::WriteBooks(dir.path(), bookings, "02");
    std::string journal = RunExport(dir.path(), "-j 2002 --format journal").output;
    EXPECT_NE(journal.find("commodity EUR\n"), std::string::npos);
    // Without --von the period starts on 1 January, so the opening entry carries the balance of
    // the master data unchanged, 100.00 for account 1.
    EXPECT_NE(journal.find("2002-01-01 Eröffnungssalden\n"), std::string::npos);
    EXPECT_NE(journal.find("    Geld:1 Kasse  100.00 EUR\n"), std::string::npos);
}

TEST_F(ExportTest, NoFormulaFromTheBooksReachesASpreadsheet) {
    auto bookings = exporttest::FixtureBookings();
    // The two bookings put the four characters that can start a formula, = + - and @, at the front
    // of a voucher number or a text. Each such field must come out with an apostrophe before it,
    // which makes it plain text, while the amount -5,00 must not get one.
    bookings.push_back({"=1+1", "E", "01.06.", "-5", "0", "1", "1", "@SUMME(A1)"});
    bookings.push_back({"+49", "A", "02.06.", "5", "0", "61", "1", "-minus"});
    exporttest::WriteBooks(dir.path(), bookings);
    testsupport::ShellRun run = RunExport(dir.path(), "-j 95");
    EXPECT_EQ(run.status, 0);
    // Amounts stay numbers, a minus sign included.
    EXPECT_NE(run.output.find("\r\n8;'=1+1;Einnahme;01.06.1995;-5,00;0;0,00;-5,00;1;Erlöse;1;"
                              "Kasse;'@SUMME(A1)\r\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("\r\n9;'+49;Ausgabe;02.06.1995;5,00;0;0,00;5,00;61;Bürobedarf;1;"
                              "Kasse;'-minus\r\n"),
              std::string::npos);
}

TEST_F(ExportTest, NeutralAccountWithARateMovesItsGrossWithoutTaxAndIsWarned) {
    auto bookings = exporttest::FixtureBookings();
    // On an ordinary account 116.00 at 16 % would split into 16.00 of tax and 100.00 net. On
    // account 0 the rate still shows in its column, but the tax is 0,00 and the net equals the
    // gross.
    bookings.push_back({"U2", "A", "01.06.", "116", "16", "0", "1", "Umbuchung mit Satz"});
    exporttest::WriteBooks(dir.path(), bookings);
    testsupport::ShellRun csv = RunExport(dir.path(), "-j 95");
    EXPECT_NE(csv.output.find("\r\n8;U2;Ausgabe;01.06.1995;116,00;16;0,00;116,00;0;"),
              std::string::npos);
    const std::string warning =
        "finorak-export: Warnung: Buchung Nr. 8 steht auf dem neutralen Konto 0 mit MWSt.-Satz "
        "16 %; sie wird wie in den Auswertungen ohne Steuer ausgegeben, ihr Bruttobetrag als "
        "Umbuchung zwischen Geldkonten.\n";
    EXPECT_NE(csv.errors.find(warning), std::string::npos) << csv.errors;
    testsupport::ShellRun journal = RunExport(dir.path(), "-j 95 --format journal");
    // The full gross leaves the money account and goes to the transit account, so the entry
    // balances without a tax line.
    EXPECT_NE(journal.output.find("    Geld:1 Kasse  -116.00 DM\n"
                                  "    Verrechnung:Geldtransit  116.00 DM\n"),
              std::string::npos);
    EXPECT_NE(journal.errors.find(warning), std::string::npos);
}

TEST_F(ExportTest, ABookingsFileBeyondWhatTheProgramKnowsIsWarned) {
    // The parentheses matter: they ask for 40001 copies of one booking, of which the last 7234 lie
    // beyond the limit.
    std::vector<exporttest::BookingTexts> bookings(40001,
                                                   {"X", "E", "01.02.", "1", "0", "1", "1", "x"});
    exporttest::WriteBooks(dir.path(), bookings);
    // The table goes to a file, so the output held in memory stays small. Leaving bookings out is
    // only a warning, and the exit status remains 0.
    testsupport::ShellRun run = RunExport(dir.path(), "-j 95 -o alle.csv");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.errors.find("FINORAK.B95 hält 40001 Buchungen, mehr als die 32767, die das "
                              "Programm kennt; nur die ersten 32767 werden ausgegeben."),
              std::string::npos)
        << run.errors;
}
