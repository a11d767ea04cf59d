/*
 * Checks how the reports get their period: the reading of one typed date, the number made from a
 * date, the dialog with its two questions, and the reset without questions. The tests type
 * scripted keys and read the result from the screen and from the program's data. The period is a
 * global, so two tests set a narrower one first to see it replaced.
 */
#include "reports/report_period.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/console.h"
#include "platform/terminal/script_backend.h"
#include "report_fixture.h"
#include "support/test_support.h"
#include "ui/windows.h"

namespace {

using reporttest::ReportTest;
using testsupport::Row;

TEST_F(ReportTest, ReadPeriodDateCompletesTheDayOrAsksAgainSilently) {
    struct Case {
        const char* typed;  // each line ended by Enter
        const char* text;   // the completed day
        // Day plus 100 times month: 15.3 gives 315. 31.02. passes as 231, so the day is not held
        // against the length of its month.
        std::int16_t key;
    };
    // After a rejected line the empty line keeps the default 10.10.
    const Case cases[] = {
        {"1.1", "01.01.", 101},     {"15.3", "15.03.", 315},       {"1.12.", "01.12.", 1201},
        {"12.1.", "12.01.", 112},   {"15.03.1995", "15.03.", 315}, {"31.02.", "31.02.", 231},
        {"", "10.10.", 1010},       {"1503", "10.10.", 1010},      {".12.", "10.10.", 1010},
        {"123.4.", "10.10.", 1010}, {"12..", "10.10.", 1010},      {"00.05.", "10.10.", 1010},
        {"32.01.", "10.10.", 1010}, {"10.13.", "10.10.", 1010},    {"-1.05.", "10.10.", 1010},
        {"10.-5.", "10.10.", 1010}, {"12.123", "10.10.", 1010},    {"ab.cd.", "10.10.", 1010},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string typed = c.typed;
        // A rejected line needs a second Enter, which takes the default; key 1010 after typed text
        // marks these cases. Without it the keys would run out and Run would not give -1.
        Keys(typed + "{Enter}" + (typed.empty() || c.key != 1010 ? "" : "{Enter}"));
        // ReadPeriodDate writes the completed day back into date, so each case needs the default
        // anew.
        Text date = "10.10.";
        std::int16_t key = 0;
        ASSERT_EQ(Run([&] { key = reports::ReadPeriodDate("erster Tag (TT.MM.) ? ", date); }), -1);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(date, c.text);
        // The wrong input is gone; the completed day stands behind the prompt.
        EXPECT_EQ(Row(2), std::string("erster Tag (TT.MM.) ? ") + c.text);
    }
}

TEST(PeriodKey, IsDayPlusHundredTimesMonth) {
    EXPECT_EQ(reports::PeriodKey("31.01."), 131);
    EXPECT_EQ(reports::PeriodKey("01.02."), 201);
    EXPECT_EQ(reports::PeriodKey("00.00."), 0);
    EXPECT_EQ(reports::PeriodKey("      "), 0);
    // An unreadable day counts as 0 while the month still counts: 0 + 100 * 12.
    EXPECT_EQ(reports::PeriodKey("x5.12."), 1200);
    EXPECT_EQ(reports::PeriodKey(""), 0);
}

class PeriodDialog : public ReportTest {
  protected:
    // Gives -1 when both questions were answered, and the script's exhausted status when the
    // dialog still waits for keys.
    int Ask(std::string_view keys) {
        Keys(keys);
        return Run([] { reports::SetReportPeriod(true); });
    }
};

TEST_F(PeriodDialog, OffersTheWholeYearEvenAfterANarrowerPeriod) {
    reports::ReportPeriod = {"01.03.", "30.06.", 301, 630};
    ASSERT_EQ(Ask("{Enter}{Enter}"), -1);
    EXPECT_EQ(reports::ReportPeriod.FirstDay, "01.01.");
    EXPECT_EQ(reports::ReportPeriod.LastDay, "31.12.");
    EXPECT_EQ(reports::ReportPeriod.FirstKey, 101);
    EXPECT_EQ(reports::ReportPeriod.LastKey, 1231);
    EXPECT_EQ(ui::WindowStack.level, 0);

    ASSERT_EQ(Ask("1.3{Enter}15.4{Enter}"), -1);
    EXPECT_EQ(reports::ReportPeriod.FirstDay, "01.03.");
    EXPECT_EQ(reports::ReportPeriod.LastDay, "15.04.");
    EXPECT_EQ(reports::ReportPeriod.FirstKey, 301);
    EXPECT_EQ(reports::ReportPeriod.LastKey, 415);
}

TEST_F(PeriodDialog, ShowsTheYearAndBothQuestions) {
    // The x is refused and the second question waits for more keys, so the program ends with the
    // dialog still on the screen to be read.
    ASSERT_EQ(Ask("1.3{Enter}x{Enter}"), platform::kScriptExhaustedStatus);
    EXPECT_NE(Row(1).find(" Tabellen "), std::string::npos);
    EXPECT_EQ(Row(3), "║ Tabellarische Auswertungen für das Geschäftsjahr 1995" +
                          std::string(24, ' ') + "║");
    EXPECT_EQ(Row(8), "║Zeitraum (es genügt, nur auf die RETURN-Taste zu drücken):" +
                          std::string(20, ' ') + "║");
    // Frame, 22 characters of prompt, 6 of date, 50 blanks and frame make 80 columns.
    EXPECT_EQ(Row(10), "║erster Tag (TT.MM.) ? 01.03." + std::string(50, ' ') + "║");
    EXPECT_EQ(Row(11), "║letzter Tag (TT.MM.)?" + std::string(57, ' ') + "║");
    EXPECT_EQ(testsupport::AttrAt(2, 3), 26);
    EXPECT_EQ(testsupport::AttrAt(2, 10), 78);
    EXPECT_EQ(testsupport::AttrAt(1, 6), 41);
}

TEST_F(ReportTest, SilentResetGivesTheWholeYear) {
    reports::ReportPeriod = {"01.03.", "30.06.", 301, 630};
    // No keys are set here: with false nothing may be asked.
    reports::SetReportPeriod(false);
    EXPECT_EQ(reports::PeriodText(), "01.01. bis 31.12.95");
    EXPECT_EQ(reports::ReportPeriod.LastKey, 1231);
}

}  // namespace
