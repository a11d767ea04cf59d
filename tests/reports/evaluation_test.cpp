#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/terminal/console.h"
#include "platform/terminal/script_backend.h"
#include "report_fixture.h"
#include "reports/evaluation_report.h"
#include "support/golden.h"
#include "support/test_support.h"
#include "ui/windows.h"

namespace {

using reporttest::ReportTest;
using reporttest::TestBooking;
using testsupport::ExpectPrinted;
using testsupport::ExpectScreen;
using testsupport::Row;
using testsupport::ScreenShows;

// Income at both rates, at 0 %, at 7.005 (the reduced class), at 7.02 and
// 16 (no class), on an account without a name, on the neutral account, after
// the period and with kinds that are neither E nor A; two expenses.
const std::vector<TestBooking> kYear = {
    {"R-1", "E", "05.01.", "114.00", "14", "1", "", "Honorar Januar"},
    {"R-2", "E", "10.02.", "10.00", "7", "2", "1", "Verkauf Fachbücher Messestand"},
    {"R-3", "E", "15.03.", "50.00", "0", "1", "", "Spende"},
    {"R-4", "E", "20.03.", "100.00", "7.005", "2", "", "Grenzfall ermäßigt"},
    {"R-5", "E", "21.03.", "100.00", "7.02", "2", "", "Außerhalb aller Sätze"},
    {"R-6", "E", "22.03.", "116.00", "16", "1", "", "Satz 16"},
    {"R-9", "E", "23.03.", "30.00", "0", "5", "", "Konto ohne Namen"},
    {"N-1", "E", "01.04.", "500.00", "0", "0", "", "Umbuchung"},
    {"R-7", "E", "15.12.", "200.00", "14", "1", "", "nach dem Zeitraum"},
    {"X-1", "X", "02.01.", "99.00", "14", "1", "", "Art X"},
    {"X-2", "e", "02.01.", "99.00", "14", "1", "", "Art klein e"},
    {"B-1", "A", "03.02.", "57.00", "14", "61", "1", "Büromaterial"},
    {"N-2", "A", "04.04.", "500.00", "0", "0", "", "Umbuchung"},
    {"B-2", "A", "04.02.", "10.70", "7", "62", "", "Zeitschrift"},
    {"", " ", "      ", "", "", "", "", ""},
};

class Evaluation : public ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        SetMaster(store::AccountName(1), "Honorare");
        SetMaster(store::AccountName(2), "Verkäufe");
        SetMaster(store::AccountName(61), "Bürobedarf");
        SetMaster(store::AccountName(62), "Literatur");
        reports::ReportPeriod = {"01.01.", "30.11.", 101, 1130};
    }
    // The evaluation with these keys; the exit status if it ended the
    // program or waited when the keys were used up, else -1.
    int Evaluate(reports::EvaluationMode mode, std::string_view keys) {
        Keys(keys);
        return Run([mode] { reports::EvaluationReport(mode); });
    }
    static TestBooking Income(int n, std::string date = "01.02.") {
        return {"R-" + std::to_string(n),
                "E",
                date,
                "1.00",
                "14",
                "1",
                "",
                "Buchungstext Nummer " + std::to_string(n)};
    }
    static std::vector<TestBooking> Incomes(int count, std::string kind = "E") {
        std::vector<TestBooking> list;
        for (int n = 1; n <= count; ++n) {
            list.push_back(Income(n));
            list.back().kind = kind;
            if (kind == "A") list.back().account = "61";
        }
        return list;
    }
};

TEST_F(Evaluation, BothTablesAndTheTotalResultOnThePrinter) {
    UseBookings(kYear);
    reports::OutputDevice = "LPT1";
    reports::PageLength = 63;
    ASSERT_EQ(Evaluate(reports::TablesAndTotal, "xx"), -1);
    ExpectPrinted("both_tables", Printed());
    EXPECT_EQ(ui::WindowStack.level, 0);
}

TEST_F(Evaluation, TheCompanyHeadsPrintedTablesButNotTheSingleAccount) {
    UseBookings(kYear);
    reports::OutputDevice = "LPT1";
    reports::PageLength = 63;
    struct Case {
        reports::EvaluationMode mode;
        const char* keys;
        bool company;
    };
    const Case cases[] = {{reports::IncomeTable, "x", true},
                          {reports::ExpenseTable, "x", true},
                          {reports::SingleAccount, "1{Enter}x", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        ASSERT_EQ(Evaluate(c.mode, c.keys), -1);
        std::string printed = Printed();
        EXPECT_EQ(printed.find("\x1b@\x1bM       Muster & S\x94hne\r\n       \xc4\xc4\xc4") == 0,
                  c.company);
    }
    // On the screen there is no company line.
    reports::OutputDevice = "CON";
    reports::PageLength = 23;
    ASSERT_EQ(Evaluate(reports::IncomeTable, ""), platform::kScriptExhaustedStatus);
    EXPECT_EQ(Row(1).substr(0, 18), "E I N N A H M E N ");
}

TEST_F(Evaluation, ABookingLineShowsTheDateAsStored) {
    // A date without its last point (from a file written elsewhere) still lies
    // in the period; the columns behind it move one to the left.
    UseBookings({{"R-1", "E", "01.02", "1.00", "14", "1", "", "Kurzes Datum"}});
    ASSERT_EQ(Evaluate(reports::IncomeTable, ""), platform::kScriptExhaustedStatus);
    EXPECT_EQ(Row(6), "01.02  R-1        1        1.00  14.00     0.12      0.88  Kurzes Datum");
}

// Bookings written by another program: a control byte of a stored text
// shows as its glyph on the screen and prints as a blank; an amount past
// what the books hold adds nothing to any sum; a gross with three decimals
// is rounded to the cent before it is split, so net + tax is the gross.
TEST_F(Evaluation, StoredBytesAndAmountsCannotBreakATable) {
    UseBookings({{"R-1", "E", "01.02.", "9E307", "14", "1", "", "Riesig\r\n"},
                 {"R-2", "E", "01.02.", "1.005", "0", "1", "", "Glatt\x1b"},
                 {"R-3", "E", "01.02.", "19.0646", "7", "1", "", "Drei"}});
    reports::ReportPeriod = {"01.01.", "31.12.", 101, 1231};
    ASSERT_EQ(Evaluate(reports::IncomeTable, ""), platform::kScriptExhaustedStatus);
    EXPECT_EQ(Row(6), "01.02.  R-1        1        0.00  14.00     0.00      0.00  Riesig♪◙");
    EXPECT_EQ(Row(7), "01.02.  R-2        1        1.01   0.00     0.00      1.01  Glatt←");
    EXPECT_EQ(Row(8), "01.02.  R-3        1       19.06   7.00     1.25     17.81  Drei");
    EXPECT_EQ(Screen().find("INF"), std::string::npos);
    reports::OutputDevice = "LPT1";
    ASSERT_EQ(Evaluate(reports::IncomeTable, "x"), -1);
    std::string printed = Printed();
    EXPECT_NE(printed.find("Riesig  \r\n"), std::string::npos);
    EXPECT_NE(printed.find("Glatt \r\n"), std::string::npos);
    EXPECT_EQ(printed.find("INF"), std::string::npos);
    EXPECT_NE(printed.find("   20.07"), std::string::npos);
}

TEST_F(Evaluation, TheNeutralAccountIsListedOnlyAsTheSingleAccountInBothTables) {
    UseBookings(kYear);
    reports::OutputDevice = "LPT1";
    reports::PageLength = 63;
    ASSERT_EQ(Evaluate(reports::SingleAccount, "0{Enter}xx"), -1);
    ExpectPrinted("neutral_account", Printed());
}

TEST_F(Evaluation, TheSingleAccountQuestionAsksAgainOrEndsWithoutOutput) {
    UseBookings(kYear);
    struct Case {
        const char* keys;
        bool table;  // a table of account 2 follows
    };
    const Case cases[] = {
        {"{Enter}", false},         {"abc{Enter}", false},
        {"3{Enter}{Enter}", false}, {"121{Enter}-1{Enter}2{Enter}x", true},
        {"2{Enter}x", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ASSERT_EQ(Evaluate(reports::SingleAccount, c.keys), -1);
        EXPECT_EQ(ScreenShows("Konto 2:  Verkäufe"), c.table);
    }
    // A number out of range is asked for again, the question covering it.
    ASSERT_EQ(Evaluate(reports::SingleAccount, "12345{Enter}"), platform::kScriptExhaustedStatus);
    EXPECT_EQ(testsupport::Cells(25, 20, 26), "Welche Kontonummer ?      ");
    EXPECT_EQ(testsupport::AttrAt(25, 20), 30);
}

TEST_F(Evaluation, OnTheScreenTheNineteenthBookingFollowsTheCarryOver) {
    UseBookings(Incomes(19));
    ASSERT_EQ(Evaluate(reports::IncomeTable, ""), platform::kScriptExhaustedStatus);
    ExpectScreen("carry_over");
    ASSERT_EQ(Evaluate(reports::IncomeTable, "x"), platform::kScriptExhaustedStatus);
    ExpectScreen("after_carry_over");
}

TEST_F(Evaluation, ATableWithoutRoomForItsSumsContinuesOnANewPage) {
    // 14 incomes on the screen leave no room for the five lines of sums.
    UseBookings(Incomes(14));
    ASSERT_EQ(Evaluate(reports::IncomeTable, "x"), platform::kScriptExhaustedStatus);
    ExpectScreen("sums_continued");
    // On the printer: income needs six free lines, expense two.
    reports::OutputDevice = "LPT1";
    reports::PageLength = 63;
    struct Case {
        reports::EvaluationMode mode;
        int count;
        bool continued;
    };
    const Case cases[] = {{reports::IncomeTable, 52, false},
                          {reports::IncomeTable, 53, true},
                          {reports::ExpenseTable, 56, false},
                          {reports::ExpenseTable, 57, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        UseBookings(Incomes(c.count, c.mode == reports::IncomeTable ? "E" : "A"));
        ASSERT_EQ(Evaluate(c.mode, c.continued ? "xx" : "x"), -1);
        std::string printed = Printed();
        EXPECT_EQ(printed.find("(Fortsetzung)") != std::string::npos, c.continued);
        EXPECT_EQ(printed.find("bertrag"), std::string::npos);
    }
}

TEST_F(Evaluation, AnEmptyPeriodGivesHeadingsAndZeroSums) {
    UseBookings(kYear);
    reports::ReportPeriod = {"01.12.", "31.01.", 1201, 131};
    ASSERT_EQ(Evaluate(reports::IncomeTable, ""), platform::kScriptExhaustedStatus);
    ExpectScreen("empty_period");
}

TEST_F(Evaluation, TheTotalResultSetsIncomeAgainstExpense) {
    UseBookings({{"R-1", "E", "05.01.", "1140.00", "14", "1", "", "Honorar"},
                 {"B-1", "A", "06.01.", "570.00", "14", "61", "", "Miete"}});
    ASSERT_EQ(Evaluate(reports::TotalResultOnly, ""), platform::kScriptExhaustedStatus);
    ExpectScreen("total_result");
    // More expense than income gives negative differences.
    UseBookings({{"R-1", "E", "05.01.", "114.00", "14", "1", "", ""},
                 {"B-1", "A", "06.01.", "234.00", "0", "61", "", ""}});
    ASSERT_EQ(Evaluate(reports::TotalResultOnly, "x"), -1);
    EXPECT_EQ(Row(6),
              "Differenz:  Brutto =   -120.00 DM     MWSt. =    14.00 DM     Netto =   -134.00");
}

TEST_F(Evaluation, AccountSumsListTheNamedAccountsThenTheTotalResult) {
    UseBookings(kYear);
    reports::OutputDevice = "LPT1";
    reports::PageLength = 63;
    ASSERT_EQ(Evaluate(reports::AccountSumsThenTotal, "xx"), -1);
    ExpectPrinted("account_sums", Printed());
}

TEST_F(Evaluation, OnTheScreenAccountSumsPauseAfterAFullPageAndEscSkipsToTheResult) {
    std::vector<TestBooking> bookings;
    for (int account = 1; account <= 21; ++account) {
        SetMaster(store::AccountName(account), "Einnahmen " + std::to_string(account));
        bookings.push_back({"R", "E", "01.03.", std::to_string(account) + ".00", "0",
                            std::to_string(account), "", ""});
    }
    UseBookings(bookings);
    ASSERT_EQ(Evaluate(reports::AccountSumsThenTotal, ""), platform::kScriptExhaustedStatus);
    ExpectScreen("account_sums_full_page");
    // Esc there leaves out the rest of both lists.
    ASSERT_EQ(Evaluate(reports::AccountSumsThenTotal, "{Esc}"), platform::kScriptExhaustedStatus);
    EXPECT_EQ(Row(1).substr(0, 30), "G E S A M T E R G E B N I S   ");
    EXPECT_EQ(Row(3).substr(0, 30), "Einnahmen:  Brutto =    231.00");
    // Any other key goes on with the list, the expense list and the result.
    ASSERT_EQ(Evaluate(reports::AccountSumsThenTotal, "xxx"), platform::kScriptExhaustedStatus);
    EXPECT_EQ(Row(1).substr(0, 30), "G E S A M T E R G E B N I S   ");
}

TEST_F(Evaluation, APrinterFailingInTheFirstTableEndsTheReportBeforeTheSecond) {
    UseBookings(kYear);
    reports::OutputDevice = "LPT1";
    reports::PageLength = 63;
    // The codes and the heading go out; from the third booking line on the
    // printer takes nothing.
    platform::InjectFileFault(platform::FileOp::Write, 160, "printer.prn", 13, true);
    // One key for the first table's pause; a second table or the result
    // would wait for more.
    EXPECT_EQ(Evaluate(reports::TablesAndTotal, "x"), -1);
    std::string printed = Printed();
    EXPECT_NE(printed.find("R-2"), std::string::npos);
    EXPECT_EQ(printed.find("R-3"), std::string::npos);
    EXPECT_FALSE(ScreenShows(">>>"));  // no message in a report
}

TEST_F(Evaluation, APrinterOrBookingsFileThatCannotBeUsedIsShownWithoutReport) {
    UseBookings(kYear);
    reports::OutputDevice = "LPT1";
    setenv("FINORAK_LPT1", "/dev/full", 1);
    platform::PrinterOpen();
    EXPECT_EQ(Evaluate(reports::IncomeTable, ""), platform::kScriptExhaustedStatus);
    EXPECT_TRUE(ScreenShows(" >>>  Achtung: Die Diskette oder Festplatte ist voll!  <<<"));
    EXPECT_EQ(Evaluate(reports::IncomeTable, "{Esc}"), -1);

    reports::OutputDevice = "CON";
    platform::InjectFileFault(platform::FileOp::Open, 5, "FINORAK.B95");
    EXPECT_EQ(Evaluate(reports::IncomeTable, ""), platform::kScriptExhaustedStatus);
    EXPECT_TRUE(ScreenShows("F E H L E R   5"));
    EXPECT_FALSE(ScreenShows("E I N N A H M E N"));
}

TEST_F(Evaluation, ABookingsFileShorterThanItsCountEndsTheProgram) {
    UseBookings(kYear);
    store::BookingCount = static_cast<std::int16_t>(kYear.size() + 1);
    EXPECT_EQ(Evaluate(reports::ExpenseTable, "xxxx"), 100);
}

}  // namespace
