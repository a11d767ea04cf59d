/*
 * Checks the window stack: opening a window saves the area below, draws the frame and narrows the
 * output window to the interior, and closing puts the saved picture back, last opened first.
 * Several tests fill the screen with a pattern, take a Snapshot before an opening and compare it
 * after the matching close. ui::WindowStack.level counts the saved areas, with 0 for the base
 * alone. Each test begins with StartScreen, since screen, stack and colours are global state.
 */
#include "ui/windows.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "platform/terminal/console.h"
#include "platform/terminal/video.h"
#include "support/test_support.h"
#include "ui_fixture.h"

namespace {

using testsupport::AttrAt;
using testsupport::Cp;
using testsupport::Row;
using uitest::FillPattern;
using uitest::Snapshot;
using uitest::StartScreen;

// Compares the output window, in screen columns and rows from one, both ends inclusive; a window
// opened at 3,2 to 8,5 has the interior 4,3 to 7,4.
void ExpectWindow(int left, int top, int right, int bottom) {
    EXPECT_EQ(platform::Window.left, left);
    EXPECT_EQ(platform::Window.top, top);
    EXPECT_EQ(platform::Window.right, right);
    EXPECT_EQ(platform::Window.bottom, bottom);
}

// A title must fit between the corners: columns 1 to 10 leave 8, so 8 characters fit from column 2
// and 9 are not shown at all.
TEST(Windows, TitlePlacement) {
    struct Case {
        int left, right;
        std::string title;  // UTF-8
        int start;          // first column of the title, 0 when it is not shown
    } cases[] = {
        {1, 10, "12345678", 2},  {1, 10, "123456789", 0},
        {1, 11, "123456789", 2}, {1, 40, std::string(35, 'T'), 6},  // cut to 30 before the fit test
        {1, 20, "", 0},          {3, 40, " Für Auswertungen: ", 12},
        {10, 30, "Titel", 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + " at " + std::to_string(c.left) + ".." + std::to_string(c.right));
        StartScreen("");
        // Converted from UTF-8 before the cut, so that an umlaut counts as one character and not
        // as two bytes.
        std::string title = Cp(c.title).substr(0, 30);
        ui::OpenWindow(c.left, 1, c.right, 4, 0x1E, 0x1F, Cp(c.title), 0x70);
        std::string expected(c.left - 1, ' ');
        for (int col = c.left; col <= c.right; ++col) {
            int i = col - c.start;
            // The test of start is needed: with start 0, i equals col, and a title that is not
            // shown would still be expected from column 1.
            if (c.start > 0 && i >= 0 && i < static_cast<int>(title.size())) {
                expected += title[i];
                EXPECT_EQ(AttrAt(col, 1), 0x70);
            } else {
                expected += col == c.left ? '\xC9' : col == c.right ? '\xBB' : '\xCD';
                EXPECT_EQ(AttrAt(col, 1), 0x1E);
            }
        }
        EXPECT_EQ(Row(1), platform::Cp437ToUtf8(expected));
        ui::CloseWindow();
    }
}

TEST(Windows, OpenDrawsFrameAndClearsTheInterior) {
    StartScreen("");
    ui::OpenWindow(3, 2, 8, 5, 0x1E, 0x2F, "", 0x70);
    EXPECT_EQ(Row(2), "  ╔════╗");
    EXPECT_EQ(Row(3).substr(0, std::string("  ║    ║").size()), "  ║    ║");
    EXPECT_EQ(Row(5).substr(0, std::string("  ╚════╝").size()), "  ╚════╝");
    EXPECT_EQ(AttrAt(3, 3), 0x1E);
    EXPECT_EQ(AttrAt(4, 3), 0x2F);
    EXPECT_EQ(AttrAt(9, 3), 0x07);
    ExpectWindow(4, 3, 7, 4);
    EXPECT_EQ(platform::TextAttr, 0x2F);
    // The cursor is relative to the output window, so 1,1 is screen column 4, row 3.
    EXPECT_EQ(platform::WhereX(), 1);
    EXPECT_EQ(platform::WhereY(), 1);
    ui::CloseWindow();
}

TEST(Windows, EveryCloseRestoresTheScreenBelowExactly) {
    StartScreen("");
    FillPattern();
    std::string base = Snapshot();
    ui::OpenWindow(5, 3, 40, 12, 0x1E, 0x1F, "Eins", 0x70);
    platform::Write("erstes Fenster");
    std::string one = Snapshot();
    ui::OpenWindow(20, 8, 60, 20, 0x4E, 0x4F, "Zwei", 0x70);
    platform::Write("zweites Fenster");
    std::string two = Snapshot();
    ui::OpenWindow(1, 1, 80, 25, 0x07, 0x07, "Alles", 0x70);
    EXPECT_EQ(ui::WindowStack.level, 3);

    ui::CloseWindow();
    EXPECT_EQ(Snapshot(), two);
    // Closing also brings back the output window of the one below, here the interior of 20,8 to
    // 60,20.
    ExpectWindow(21, 9, 59, 19);
    ui::CloseWindow();
    EXPECT_EQ(Snapshot(), one);
    ExpectWindow(6, 4, 39, 11);
    ui::CloseWindow();
    EXPECT_EQ(Snapshot(), base);
    ExpectWindow(1, 1, 80, 25);
    EXPECT_EQ(ui::WindowStack.level, 0);
}

TEST(Windows, DiscardKeepsThePictureAndTheNextCloseRestoresWhatWasBelow) {
    StartScreen("");
    FillPattern();
    std::string base = Snapshot();
    ui::OpenWindow(5, 3, 40, 12, 0x1E, 0x1F, "Unten", 0x70);
    ui::OpenWindow(10, 5, 30, 9, 0x4E, 0x4F, "Status", 0x70);
    platform::Write("bleibt stehen");
    std::string shown = Snapshot();
    // Discarding takes the upper window off the stack without repainting. "Status" lies wholly
    // inside "Unten", so the close that follows covers both and brings back base.
    ui::DiscardWindow();
    EXPECT_EQ(Snapshot(), shown);
    ExpectWindow(6, 4, 39, 11);
    ui::CloseWindow();
    EXPECT_EQ(Snapshot(), base);
}

TEST(Windows, MainScreenDesktopBarAndRestore) {
    StartScreen("");
    FillPattern();
    platform::ClrScr();  // as the main loop does: the cursor is at the top-left
    std::string cleared = Snapshot();
    ui::OpenMainScreen();
    // The main screen takes two levels, and one CloseMainScreen gives both back.
    EXPECT_EQ(ui::WindowStack.level, 2);
    EXPECT_EQ(Row(1), "");
    EXPECT_EQ(AttrAt(1, 1), 0x31);
    EXPECT_EQ(AttrAt(80, 1), 0x31);
    std::string pattern;
    for (int i = 0; i < 80; ++i) pattern += "░";
    for (int row : {2, 13, 25}) EXPECT_EQ(Row(row), pattern);
    EXPECT_EQ(AttrAt(40, 13), 0x14);
    ExpectWindow(1, 1, 80, 1);

    // Over the bar line, whose interior is empty, closing leaves the output window alone.
    std::string desktop = Snapshot();
    ui::OpenWindow(15, 2, 30, 6, 0x24, 0x24, "", 0x24);
    ui::CloseWindow();
    EXPECT_EQ(Snapshot(), desktop);
    ExpectWindow(16, 3, 29, 5);

    ui::CloseMainScreen();
    EXPECT_EQ(Snapshot(), cleared);
    ExpectWindow(1, 1, 80, 25);
    EXPECT_EQ(ui::WindowStack.level, 0);
}

TEST(Windows, MonochromeArgumentOverridesAttributes) {
    // An m in either case, alone or ending a longer argument, turns colour off; "farbe" below does
    // not.
    for (const char* argument : {"M", "farbe-aus-m"}) {
        SCOPED_TRACE(argument);
        StartScreen("", argument);
        EXPECT_FALSE(ui::ColourDisplay);
        EXPECT_EQ(ui::ColourScheme.DropSelAttr, 0x0F);
        EXPECT_EQ(ui::ColourScheme.BarBack, 7);
        ui::OpenWindow(5, 5, 30, 10, 0x1E, 0x2F, "Titel", 0x4E);
        // The attributes passed, 0x1E, 0x2F and 0x4E, are replaced: 0x07 for frame and interior,
        // 0x70 for the title.
        EXPECT_EQ(AttrAt(5, 5), 0x07);
        EXPECT_EQ(AttrAt(6, 6), 0x07);
        EXPECT_EQ(AttrAt(16, 5), 0x70);
        EXPECT_EQ(platform::TextAttr, 0x07);
        ui::CloseWindow();
        platform::ClrScr();
        ui::OpenMainScreen();
        EXPECT_EQ(AttrAt(1, 2), 0x07);
        EXPECT_EQ(AttrAt(1, 1), 0x70);
        ui::CloseMainScreen();
    }
    StartScreen("", "farbe");
    EXPECT_TRUE(ui::ColourDisplay);
    EXPECT_EQ(ui::ColourScheme.DropSelAttr, 0x1B);
}

TEST(Windows, StackEdgesAreSafe) {
    StartScreen("");
    FillPattern();
    std::string base = Snapshot();
    // Only the base left: nothing happens.
    platform::SetWindow(3, 3, 10, 10);
    ui::CloseWindow();
    ui::DiscardWindow();
    EXPECT_EQ(ui::WindowStack.level, 0);
    ExpectWindow(3, 3, 10, 10);

    // Rectangles reaching outside the screen are clipped, and restored.
    ui::OpenWindow(70, 20, 95, 30, 0x1E, 0x1F, "Rand", 0x70);
    EXPECT_EQ(platform::VideoMemory[19][69].ch, 0xC9);
    // Column 80 shows the plain top edge, not a corner: the frame is cut at the screen's edge, not
    // drawn narrower to fit.
    EXPECT_EQ(platform::VideoMemory[19][79].ch, 0xCD);
    ui::OpenWindow(0, 0, 5, 5, 0x1E, 0x1F, "", 0x70);
    EXPECT_EQ(platform::VideoMemory[4][4].ch, 0xBC);
    ui::CloseWindow();
    ui::CloseWindow();
    EXPECT_EQ(Snapshot(), base);

    // 255 areas fit above the base; one more ends the program like a full heap.
    for (int i = 0; i < 255; ++i) ui::SaveArea(1, 1, 2, 2);
    EXPECT_EQ(ui::WindowStack.level, 255);
    EXPECT_EQ(testsupport::RunUntilEnd([] { ui::SaveArea(1, 1, 2, 2); }), 203);
}

TEST(Windows, AfterTheExitHookRestoreDoesNothingAndSaveBuildsANewBase) {
    StartScreen("");
    ui::OpenWindow(5, 5, 30, 10, 0x1E, 0x1F, "", 0x70);
    ui::ExitHook();
    EXPECT_FALSE(ui::StackReady);
    std::string shown = Snapshot();
    ui::CloseWindow();
    EXPECT_EQ(Snapshot(), shown);
    // With StackReady off, the save first builds a base and then adds its area, hence level 1;
    // RestoreArea takes it back to 0.
    ui::SaveArea(1, 1, 10, 10);
    EXPECT_TRUE(ui::StackReady);
    EXPECT_EQ(ui::WindowStack.level, 1);
    ui::RestoreArea(true);
    EXPECT_EQ(ui::WindowStack.level, 0);
}

}  // namespace
