#include "reports/money_ledger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/terminal/script_backend.h"
#include "report_fixture.h"
#include "support/golden.h"
#include "support/test_support.h"
#include "ui/windows.h"

namespace {

using reporttest::TestBooking;
using testsupport::Row;

class MoneyLedger : public reporttest::ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        SetMaster(store::MoneyAccountName(1), "Kasse");
        SetMaster(store::MoneyAccountBalance(1), "50.00");
        SetMaster(store::MoneyAccountName(2), "Girokonto");
        SetMaster(store::MoneyAccountName(3), "Sparkasse");
        SetMaster(store::MoneyAccountBalance(3), "1000.00");
        SetMaster(store::MoneyAccountName(4), "Postbank");
    }
    int Ledger(std::string_view keys) {
        Keys(keys);
        return Run(reports::MoneyLedgerReport);
    }
    // The worked example: account 3 from 1000.00, one booking before the
    // period and two within it.
    static std::vector<TestBooking> Example() {
        return {
            {"B1", "E", "05.01.", "200.00", "0", "0", "3", "Einzahlung"},
            {"B2", "A", "10.02.", "50.00", "0", "61", "3", "Gebühren"},
            {"B3", "E", "20.03.", "30.00", "0", "1", "3", "Zinsen"},
        };
    }
    void UseExamplePeriod() { reports::ReportPeriod = {"01.02.", "31.12.", 201, 1231}; }
};

TEST_F(MoneyLedger, WorkedExampleOnTheScreen) {
    UseBookings(Example());
    UseExamplePeriod();
    // The key after the account; the final wait finds no key left.
    ASSERT_EQ(Ledger("3x"), platform::kScriptExhaustedStatus);
    testsupport::ExpectScreen("ledger_example");
    EXPECT_EQ(Printed(), "");
}

TEST_F(MoneyLedger, WorkedExampleOnThePrinterWithoutInitialisationOrCompany) {
    UseBookings(Example());
    UseExamplePeriod();
    reports::OutputDevice = "LPT1";
    reports::PageLength = 63;
    // One account whose sheet has room: no key is awaited at all.
    ASSERT_EQ(Ledger("3"), -1);
    testsupport::ExpectPrinted("ledger_example", Printed());
}

TEST_F(MoneyLedger, UnsortedBookingsGiveTheSameBalances) {
    std::vector<TestBooking> example = Example();
    std::vector<TestBooking> reversed(example.rbegin(), example.rend());
    UseBookings(reversed);
    UseExamplePeriod();
    reports::OutputDevice = "LPT1";
    reports::PageLength = 63;
    ASSERT_EQ(Ledger("3"), -1);
    std::string printed = Printed();
    // 05.01. is counted into the opening balance although it stands last.
    EXPECT_NE(printed.find("01.02.              Anfangsbestand                 " +
                           std::string(16, ' ') + "     1200.00"),
              std::string::npos);
    EXPECT_EQ(printed.find("05.01."), std::string::npos);
    EXPECT_NE(printed.find("Kontostand am 31.12.95:      1180.00  DM"), std::string::npos);
    EXPECT_NE(printed.find("Verlust:                       20.00  DM"), std::string::npos);
}

TEST_F(MoneyLedger, AllAccountsSkipUnnamedOnesAndListTransfersOnAccountZero) {
    UseBookings({
        {"U1", "A", "02.01.", "100.00", "0", "0", "2", "an Kasse"},
        {"U1", "E", "02.01.", "100.00", "0", "0", "1", "von Bank"},
        {"X", "E", "03.01.", "7.00", "0", "1", "", "ohne Geldkonto"},
    });
    SetMaster(store::MoneyAccountName(3), "");
    reports::OutputDevice = "LPT1";
    reports::PageLength = 63;
    // RETURN for all; a key after each account but the last.
    ASSERT_EQ(Ledger("{Enter}xx"), -1);
    std::string printed = Printed();
    EXPECT_NE(printed.find("K O N T O   1 :     Kasse"), std::string::npos);
    EXPECT_NE(printed.find("K O N T O   2 :     Girokonto"), std::string::npos);
    EXPECT_EQ(printed.find("K O N T O   3"), std::string::npos);
    EXPECT_NE(printed.find("K O N T O   4 :     Postbank"), std::string::npos);
    EXPECT_EQ(printed.find("K O N T O   5"), std::string::npos);
    EXPECT_NE(printed.find("02.01.  U1          an Kasse" + std::string(20 + 9, ' ') +
                           "    100.00     -100.00\r\n"),
              std::string::npos);
    EXPECT_EQ(printed.find("ohne Geldkonto"), std::string::npos);
    EXPECT_NE(printed.find("Summe der Kontostände am 01.01.95:        50.00  DM"_cp),
              std::string::npos);
    EXPECT_NE(printed.find("Gewinn:  " + std::string(34, ' ') + "0.00  DM"), std::string::npos);
}

TEST_F(MoneyLedger, TheKindDecidesTheColumnWhateverTheSign) {
    // A negative amount stays in the column of its kind, with its sign.
    UseBookings({
        {"R1", "A", "03.01.", "-20.00", "0", "61", "1", "Erstattung"},
        {"R2", "E", "04.01.", "-5.00", "0", "1", "1", "Storno"},
    });
    reports::OutputDevice = "LPT1";
    reports::PageLength = 63;
    ASSERT_EQ(Ledger("1"), -1);
    std::string printed = Printed();
    EXPECT_NE(printed.find("03.01.  R1          Erstattung" + std::string(18 + 9, ' ') +
                           "    -20.00       70.00\r\n"),
              std::string::npos);
    EXPECT_NE(printed.find("04.01.  R2          Storno" + std::string(22, ' ') + "    -5.00" +
                           std::string(10, ' ') + "       65.00\r\n"),
              std::string::npos);
}

TEST_F(MoneyLedger, LongLedgersKeepEveryLineInOrderWithItsRunningBalance) {
    // Two accounts with more bookings than a piece made ahead holds,
    // interleaved in the file, so that the lines of both are made in
    // several pieces each; every line's balance is checked in whole cents.
    constexpr int kCount = 5000;
    std::vector<TestBooking> bookings;
    for (int i = 0; i < kCount; ++i) {
        int cents = (i * 7919) % 100000 + 1;
        char amount[16];
        std::snprintf(amount, sizeof amount, "%d.%02d", cents / 100, cents % 100);
        bookings.push_back({std::to_string(i), i % 3 == 0 ? "A" : "E", "10.03.", amount, "0", "1",
                            i % 4 == 0 ? "2" : "1", "Nr. " + std::to_string(i)});
    }
    UseBookings(bookings);
    reports::OutputDevice = "LPT1";
    reports::PageLength = 63;
    ASSERT_EQ(Ledger("{Enter}" + std::string(400, 'x')), -1);
    long long balance[3] = {0, 5000, 0};  // the opening balances in cents
    std::vector<int> next = {0, 1, 0};    // the next booking of each account
    auto advance = [](int i, int account) {
        do ++i;
        while (i < kCount && (i % 4 == 0 ? 2 : 1) != account);
        return i;
    };
    int account = 0;
    std::string printed = Printed();
    for (std::size_t begin = 0, end = 0; begin < printed.size(); begin = end + 2) {
        end = std::min(printed.find("\r\n", begin), printed.size());
        std::string line = printed.substr(begin, end - begin);
        if (line.find("K O N T O   ") != std::string::npos) account = line[19] - '0';
        if (line.size() < 13 || line.substr(9, 4) != ".03.") continue;
        SCOPED_TRACE(line);
        ASSERT_GE(account, 1);
        ASSERT_LT(next[account], kCount);
        int i = next[account];
        EXPECT_EQ(line.substr(15, 12), (std::to_string(i) + std::string(12, ' ')).substr(0, 12));
        int cents = (i * 7919) % 100000 + 1;
        balance[account] += i % 3 == 0 ? -cents : cents;
        char expected[32];
        std::snprintf(expected, sizeof expected, "%12.2f", balance[account] / 100.0);
        EXPECT_EQ(line.substr(line.size() - 12), expected);
        next[account] = advance(i, account);
    }
    EXPECT_EQ(next[1], kCount);
    EXPECT_EQ(next[2], kCount);
}

TEST_F(MoneyLedger, ChoiceKeysAndAccountsThatDoNotExist) {
    UseBookings({});
    // 9 and letters are ignored, Esc ends without a report.
    ASSERT_EQ(Ledger("9a{Esc}"), -1);
    EXPECT_EQ(ui::WindowStack.level, 0);
    EXPECT_EQ(Printed(), "");
    // An unnamed account gives the message and a key ends it.
    ASSERT_EQ(Ledger("6{Dump}"), platform::kScriptExhaustedStatus);
    EXPECT_NE(Row(23).find(" Geldbestandskonto Nr. 6 wurde nicht angelegt! "), std::string::npos);
    EXPECT_NE(Row(24).find(" Taste ... "), std::string::npos);
    // No named account at all: the message names account 1.
    for (int a = 1; a <= 4; ++a) SetMaster(store::MoneyAccountName(a), "");
    ASSERT_EQ(Ledger("0{Dump}"), platform::kScriptExhaustedStatus);
    EXPECT_NE(Row(23).find(" Geldbestandskonto Nr. 1 wurde nicht angelegt! "), std::string::npos);
}

TEST_F(MoneyLedger, NoBookingsGiveTheOpeningBalancesAndNoGain) {
    UseBookings({});
    reports::OutputDevice = "LPT1";
    reports::PageLength = 63;
    ASSERT_EQ(Ledger("1"), -1);
    std::string printed = Printed();
    EXPECT_NE(printed.find("Kontostand am 01.01.95:        50.00  DM"), std::string::npos);
    EXPECT_NE(printed.find("Kontostand am 31.12.95:        50.00  DM"), std::string::npos);
    EXPECT_NE(printed.find("Gewinn:                         0.00  DM"), std::string::npos);
}

std::vector<TestBooking> Movements(int count) {
    std::vector<TestBooking> bookings;
    for (int i = 1; i <= count; ++i)
        bookings.push_back(
            {std::to_string(i), "E", "10.03.", "1.00", "0", "1", "1", "Nr. " + std::to_string(i)});
    return bookings;
}

TEST_F(MoneyLedger, ScreenPageBreaksBeforeTheTwentiethMovement) {
    UseBookings(Movements(20));
    // The break waits for a key; the screen is taken at that wait.
    ASSERT_EQ(Ledger("1{Dump}"), platform::kScriptExhaustedStatus);
    testsupport::ExpectScreen("ledger_page_break");
}

TEST_F(MoneyLedger, PrinterFinalLinesOnTheSameSheetOrAfterThePageFullText) {
    reports::OutputDevice = "LPT1";
    reports::PageLength = 63;
    // 5 heading lines, n movements and 3 empty lines: above 58 asks for a sheet.
    for (int movements : {50, 51}) {
        SCOPED_TRACE(movements);
        UseBookings(Movements(movements));
        int status = Ledger("1{Dump}");
        std::string screen = Screen();
        bool asked = screen.find("Die Seite ist voll.") != std::string::npos;
        EXPECT_EQ(asked, movements == 51);
        EXPECT_EQ(status, movements == 51 ? platform::kScriptExhaustedStatus : -1);
        Printed();
    }
}

TEST_F(MoneyLedger, EscAtAWaitEndsTheLedgerAtOnce) {
    UseBookings(Movements(20));
    ASSERT_EQ(Ledger("1{Esc}"), -1);
    EXPECT_EQ(Screen().find("Kontostand am"), std::string::npos);
}

TEST_F(MoneyLedger, TheProgramsEndAtTheFirstPageLeavesTheLinesMadeAheadAlone) {
    // The end comes at the first page's wait while the helpers still make
    // the lines of thousands of bookings; run again, nothing of the first
    // run is left behind.
    for (int run = 0; run < 2; ++run) {
        UseBookings(Movements(20000));
        ASSERT_EQ(Ledger("1"), platform::kScriptExhaustedStatus);
        EXPECT_NE(Screen().find("Nr. 19"), std::string::npos);
    }
}

}  // namespace
