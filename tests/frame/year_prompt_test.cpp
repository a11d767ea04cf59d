/*
 * Types entries into the year prompt and checks the year stored, its two-digit text and the
 * window. A refused entry keeps the prompt open for another one, so the scripts either add a valid
 * year or stop there on purpose to look at the screen.
 */
#include "frame/year_prompt.h"

#include "platform/terminal/console.h"
#include "startup_fixture.h"

namespace {

using startuptest::StartUpTest;
using testsupport::Row;

using YearPromptTest = StartUpTest;

// One or two digits are completed to a year from 1989 to 2088: 88 gives 2088, 89 gives 1989.
// Longer entries count as they stand, from 1989 up to 32767. Hexadecimal works too: $7C9 is 7 *
// 256 + 12 * 16 + 9 = 1993.
TEST_F(YearPromptTest, EntriesAndTheTwoDigitRules) {
    // A refused entry is followed by 1999, which no accepted entry gives.
    struct Case {
        const char* entry;
        int year;  // 1999: refused
        // The third and fourth digit of the year, not the last two: 32767 gives 76.
        const char* yearText;
    } cases[] = {
        {"", 1993, "93"},
        {"93", 1993, "93"},
        {"5", 2005, "05"},
        {"0", 2000, "00"},
        {"88", 2088, "88"},
        {"89", 1989, "89"},
        {"1995", 1995, "95"},
        {" 2001", 2001, "01"},
        {"$7C9", 1993, "93"},
        {"1988", 1999, "99"},
        {"100", 1999, "99"},
        {"-5", 1999, "99"},
        {"abc", 1999, "99"},
        {"93 ", 1999, "99"},
        {"19.93", 1999, "99"},
        {"40000", 1999, "99"},
        {"65536", 1999, "99"},
        {"4294967297", 1999, "99"},
        {"32767", 32767, "76"},
        // Only the first 64 characters count: the 65th, a 7, would make 19957.
        {"00000000000000000000000000000000000000000000000000000000000019957", 1995, "95"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        Keys(std::string(c.entry) + "{Enter}1999{Enter}");
        // -1 also shows that the keys sufficed; a prompt still waiting would end with the status
        // for a used-up script.
        EXPECT_EQ(Run(frame::YearPrompt), -1);
        EXPECT_EQ(store::Year, c.year);
        EXPECT_EQ(store::YearText, c.yearText);
    }
}

TEST_F(YearPromptTest, ScreenAndRetryClearsTheEntry) {
    // The 9 has no Enter behind it, so the script runs out while the window is still open and its
    // rows can be read.
    Keys("12345678{Enter}9");
    EXPECT_EQ(Run(frame::YearPrompt), platform::kScriptExhaustedStatus);
    // The interior runs from column 9 to 71.
    EXPECT_EQ(Row(5),
              "       ║ Buchführung für welches Kalenderjahr ? 9" + std::string(22, ' ') + "║");
    EXPECT_EQ(Row(6), "       ║ RETURN-Taste = 1993" + std::string(43, ' ') + "║");
    EXPECT_EQ(testsupport::AttrAt(8, 2), 0x3E);
    EXPECT_EQ(testsupport::AttrAt(9, 5), 0x1E);
}

TEST_F(YearPromptTest, SystemYearBefore1989IsRefused) {
    // The empty entry now stands for 1985, which has to pass the same lower limit as a typed year.
    platform::SetToday({1985, 1, 1});
    Keys("{Enter}1999{Enter}");
    EXPECT_EQ(Run(frame::YearPrompt), -1);
    EXPECT_EQ(store::Year, 1999);
}

TEST_F(YearPromptTest, WindowIsClosedAfterwards) {
    Keys("{Enter}");
    platform::Write("under");
    frame::YearPrompt();
    EXPECT_EQ(Row(1), "under");
    EXPECT_EQ(Row(5), "");
    EXPECT_EQ(ui::WindowStack.level, 0);
}

}  // namespace
