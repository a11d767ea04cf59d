/*
 * Drives the console layer with scripted keys and checks what it leaves on the screen. UseKeys
 * comes first in the tests that draw or read: it loads the script that ReadKey, ReadLine and the
 * list box's read then consume, and Row and AttrAt read back what was written. Where a script runs
 * dry or the program ends itself, RunUntilEnd runs the code and hands back the exit status. The
 * key script tests also call the parser directly and look at the items it yields.
 */
#include "platform/terminal/console.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/system.h"
#include "platform/terminal/keyboard.h"
#include "platform/terminal/script_backend.h"
#include "platform/terminal/video.h"
#include "support/test_support.h"
#include "ui/direct_video.h"

namespace {

using testsupport::Row;
using testsupport::UseKeys;

TEST(Console, WritesWrapAndScrollInsideTheWindow) {
    UseKeys("");
    // Corners are absolute and count from 1: columns 3 to 7 and rows 2 to 3, so five cells by two.
    // Row shows the whole screen line, hence the two blanks in front.
    platform::SetWindow(3, 2, 7, 3);
    platform::TextAttr = 0x1E;
    platform::ClrScr();
    platform::Write("abcdefgh");  // wraps after 5
    EXPECT_EQ(Row(2), "  abcde");
    EXPECT_EQ(Row(3), "  fgh");
    platform::WriteLn();
    platform::Write("xy");  // bottom line: scrolls
    EXPECT_EQ(Row(2), "  fgh");
    EXPECT_EQ(Row(3), "  xy");
    // The cursor is told relative to the window: after "xy" it stands in window column 3, which is
    // screen column 5.
    EXPECT_EQ(platform::WhereX(), 3);
    EXPECT_EQ(platform::WhereY(), 2);
    EXPECT_EQ(testsupport::AttrAt(7, 3), 0x1E);
    EXPECT_EQ(testsupport::AttrAt(8, 3), 0x07);
}

TEST(Console, ControlCharactersActAsOnDos) {
    UseKeys("");
    // The backspace only steps back, so X overwrites b; the carriage return goes to column 1,
    // where Z overwrites a. That leaves "ZX" with the cursor in column 2.
    platform::Write("ab\bX\rZ\a");
    EXPECT_EQ(Row(1), "ZX");
    EXPECT_EQ(platform::ScriptBackendStats().bells, 1);
    platform::Write("\n1");
    EXPECT_EQ(Row(2), " 1");  // a line feed keeps the column
}

TEST(Console, ClrEolAndGotoXYStayInTheWindow) {
    UseKeys("");
    platform::Write("0123456789");
    platform::SetWindow(1, 1, 6, 5);
    platform::GotoXY(3, 1);
    // Clearing ends at the window's right edge: columns 3 to 6 go blank, while 6789 in columns 7
    // to 10 lies outside and stays.
    platform::ClrEol();
    EXPECT_EQ(Row(1), "01    6789");
    platform::GotoXY(7, 1);  // outside: ignored
    EXPECT_EQ(platform::WhereX(), 3);
    platform::SetWindow(5, 5, 4, 4);  // invalid: ignored
    EXPECT_EQ(platform::Window.right, 6);
}

TEST(Console, ReadLineEchoesEditsAndStopsAtTheLimit) {
    // The backspace takes b away, c, d and e fill the line to its limit of 4, and f no longer
    // fits. The Left key changes nothing in the result.
    UseKeys("ab{BS}cdef{Left}{Enter}");
    EXPECT_EQ(platform::ReadLine(4), "acde");
    EXPECT_EQ(Row(1), "acde");
    EXPECT_EQ(platform::WhereY(), 2);
}

TEST(Console, ExtendedKeysComeAsZeroAndScanCode) {
    UseKeys("x{F7}{Key:0x84}");
    EXPECT_EQ(platform::ReadKey(), 'x');
    // Between the two halves of F7 a key still counts as pending, so a caller that polls before
    // fetching the scan code does not miss it.
    EXPECT_TRUE(platform::KeyPressed());
    EXPECT_EQ(platform::ReadKey(), 0);
    EXPECT_TRUE(platform::KeyPressed());
    EXPECT_EQ(platform::ReadKey(), platform::scan::F7);
    EXPECT_EQ(platform::ReadKey(), 0x84);
}

TEST(Console, AnExhaustedScriptEndsTheProgramWhileItWaits) {
    UseKeys("a");
    int status = testsupport::RunUntilEnd([] {
        platform::ReadKey();
        platform::ReadKey();
    });
    EXPECT_EQ(status, platform::kScriptExhaustedStatus);
}

TEST(Console, TheExitChainRunsLastRegisteredFirst) {
    UseKeys("");
    // Static, so that the lambdas below can reach it without a capture; it is cleared because it
    // outlives a single run of the test.
    static std::string order;
    order.clear();
    platform::RegisterExitStep([] { order += "A"; });
    platform::RegisterExitStep([] { order += "B"; });
    platform::ExitStep again = [] { order += "C"; };
    platform::RegisterExitStep(again);
    platform::RegisterExitStep(again);  // a module started twice still ends once
    // A process status keeps only the low eight bits: 301 - 256 = 45.
    int status = testsupport::RunUntilEnd([] { platform::EndProgram(301); });
    EXPECT_EQ(status, 45);
    EXPECT_EQ(order, "CBA");
}

// A dump shows the screen as the program has it when it next waits: every
// key before the dump handled, none after it; through the plain key reads
// and through the list box's read that polls keys and mouse.
TEST(KeyScript, ADumpShowsTheScreenWhenTheProgramNextWaits) {
    const struct {
        const char* what;
        bool withMouse;
    } readers[] = {{"ReadKey", false}, {"ReadKeyOrMouse", true}};
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.what);
        testsupport::TempDir folder;
        // The exhausted script writes one more screen by itself, so the expected lists are one
        // longer than the number of {Dump} items.
        UseKeys(reader.withMouse ? "a{Dump}{Right}b{Dump}{LeftButton}{Dump}{MouseDown}{Dump}c"
                                 : "a{Dump}{Right}b{Dump}{Dump}c",
                "screens");
        ui::MousePresent = reader.withMouse;
        int status = testsupport::RunUntilEnd([&] {
            for (;;) {
                int code = reader.withMouse ? ui::ReadKeyOrMouse() : platform::ReadKey();
                // The Right key arrives as 0 and then 0x4D, and 0x4D + 128 = 0xCD, which is
                // written as ">".
                if (code == 0) code = platform::ReadKey() + 128;  // as the list box counts them
                platform::Write(code == 0xCD   ? ">"
                                : code == 0x85 ? "*"
                                : code == 0x81 ? "v"
                                               : std::string(1, static_cast<char>(code)));
            }
        });
        // The flag is global and would otherwise stay set for later tests.
        ui::MousePresent = false;
        EXPECT_EQ(status, platform::kScriptExhaustedStatus);
        std::ifstream in("screens");
        std::vector<std::string> firstRows;
        // A line of "----" separates the screens. Starting with previous set to it makes the very
        // first line count as a first row too.
        for (std::string line, previous = "----"; std::getline(in, line); previous = line)
            if (previous == "----" && line != "----") firstRows.push_back(line);
        std::vector<std::string> expected =
            reader.withMouse ? std::vector<std::string>{"a", "a>b", "a>b*", "a>b*v", "a>b*vc"}
                             : std::vector<std::string>{"a", "a>b", "a>b", "a>bc"};
        EXPECT_EQ(firstRows, expected);
    }
}

TEST(KeyScript, NamesAndErrors) {
    std::vector<platform::ScriptItem> items;
    std::string error;
    // A doubled brace stands for one literal brace, so of the three in a row the first two give
    // '{' and the third opens {Scan:0x85}.
    ASSERT_TRUE(platform::ParseKeyScript("ä{Ctrl-A}{{{Scan:0x85}{Dump}{MouseDown}", items, error));
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0].event.key.ch, 0x84);
    EXPECT_EQ(items[1].event.key.ch, 1);
    EXPECT_EQ(items[2].event.key.ch, '{');
    EXPECT_EQ(items[3].event.key.scan, 0x85);
    EXPECT_EQ(items[4].kind, platform::ScriptItem::Kind::Dump);
    EXPECT_EQ(items[5].event.kind, platform::InputEvent::Kind::Mouse);
    EXPECT_FALSE(platform::ParseKeyScript("{Nope}", items, error));
    EXPECT_FALSE(platform::ParseKeyScript("{Enter", items, error));
    // Line ends only lay a script out.
    ASSERT_TRUE(platform::ParseKeyScript("a\r\n{Enter}\nb", items, error));
    // Three items after the earlier six: a parse starts the list afresh and does not append.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].event.key.ch, 13);
    EXPECT_EQ(items[2].event.key.ch, 'b');
}

TEST(KeyScript, AMalformedScriptFailsTheTestAndLeavesNoKeys) {
    EXPECT_NONFATAL_FAILURE(UseKeys("ab{Nope}"), "unknown key {Nope}");
    // The keys a and b in front of the bad name are not loaded either, so the first read already
    // finds the script empty.
    EXPECT_EQ(testsupport::RunUntilEnd([] { platform::ReadKey(); }),
              platform::kScriptExhaustedStatus);
}

}  // namespace
