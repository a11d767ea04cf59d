/*
 * Drives ui::MainMenu with scripted keys and checks the bar, the drop-downs and the position it
 * returns. StartMenu has to come before RunMenu: it builds the tables from kMenus and draws the
 * main screen the menu works on. A script either closes the menu, and then the returned position
 * and the restored screen are checked, or runs out while it is open, which ends the run with 250
 * and leaves the picture of that moment to examine.
 */
#include "ui/menu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/cp437.h"
#include "platform/terminal/console.h"
#include "platform/terminal/video.h"
#include "platform/text.h"
#include "support/test_support.h"
#include "ui/windows.h"
#include "ui_fixture.h"

namespace {

using testsupport::AttrAt;
using testsupport::Cells;
using testsupport::Repeat;
using testsupport::Row;

// Titles and items start at index 1, as the positions passed to MainMenu do. "#" ends a list, and
// a lone blank, as in menu 4, is a separator line.
const ui::MenuTextTable kMenus = [] {
    ui::MenuTextTable t{};
    t.titles[1] = " Information ";
    t.titles[2] = " Stammdaten ";
    t.titles[3] = " Buchungen ";
    t.titles[4] = " Auswertung ";
    t.titles[5] = " Sonstiges ";
    t.titles[6] = " Ende ";
    auto set = [&t](int m, std::initializer_list<std::string_view> items) {
        int slot = 1;
        for (std::string_view s : items) t.items[m][slot++] = s;
    };
    set(1, {"Programm-Info", "Hilfe Buchen", "Hilfe Auswerten", "#"});
    set(2, {"Allgemeine Daten", "Kontenplan", "#"});
    set(3, {"Neue Buchungen", "Buchung ändern"_cp, "Fehler suchen", "#"});
    set(4, {"Geld-Einnahmen", "Geld-Ausgaben", " ", "Ausgabegerät festlegen"_cp, "#"});
    set(5, {"DOS-Shell", "#"});
    set(6, {"Programm beenden", "#"});
    return t;
}();

// The main screen as the main loop has it when it calls the menu.
void StartMenu(std::string_view keys) {
    uitest::StartScreen(keys);
    ui::BuildMenuTables(kMenus);
    platform::ClrScr();
    ui::OpenMainScreen();
}

// Characters and attributes of rows from..to.
std::string Rows(int from, int to) {
    std::string s;
    for (int r = from; r <= to; ++r) {
        s += Row(r) + "\n";
        for (int c = 1; c <= 80; ++c) s += static_cast<char>(AttrAt(c, r));
    }
    return s;
}

struct Result {
    int status;  // -1 when the menu returned, 250 when the keys ran out inside it
    std::int16_t menu, item;
};

// MainMenu changes menu and item in place, so r is captured by reference and carries the new
// position out. After status 250 the callers look at the screen instead.
Result RunMenu(std::int16_t menu, std::int16_t item) {
    Result r{0, menu, item};
    r.status = testsupport::RunUntilEnd([&r] { ui::MainMenu(r.menu, r.item); });
    return r;
}

TEST(Menu, BarWithTheFirstMenuHighlighted) {
    StartMenu("");
    ASSERT_EQ(RunMenu(1, 1).status, 250);
    std::string bar =
        "  Information   Stammdaten    Buchungen     Auswertung    Sonstiges     Ende";
    EXPECT_EQ(Row(1), bar);
    // Titles start every 14 columns from column 2. The first has 13 characters with its outer
    // blanks, columns 2 to 14; the next starts at column 16.
    for (int c = 2; c <= 14; ++c) EXPECT_EQ(AttrAt(c, 1), 0x1B) << c;
    EXPECT_EQ(AttrAt(1, 1), 0x31);
    EXPECT_EQ(AttrAt(16, 1), 0x31);
    EXPECT_EQ(AttrAt(80, 1), 0x31);
    EXPECT_EQ(Row(2).substr(0, 3), "░");  // no drop-down yet
}

// In the bar, Enter or Down opens the drop-down. A matching letter goes to its title and opens at
// once, so "s{Enter}" already chooses item 1.
TEST(Menu, Choices) {
    struct Case {
        const char* keys;
        std::int16_t menu, item;  // on entry
        std::int16_t chosenMenu, chosenItem;
        bool cancelled;
    } cases[] = {
        {"{Enter}{Enter}", 1, 1, 1, 1, false},
        {"{Down}{Down}{Enter}", 1, 1, 1, 2, false},
        {"{Enter}{Up}{Enter}", 3, 1, 3, 3, false},        // first wraps to last
        {"{Enter}{Up}{Down}{Enter}", 3, 1, 3, 1, false},  // last wraps to first
        {"{Enter}{Left}{Enter}", 1, 3, 6, 1, false},      // cut to menu 6's one item
        {"{Enter}{Right}{Enter}", 6, 1, 1, 1, false},
        {"{Left}{Left}{Enter}{Enter}", 1, 2, 5, 1, false},  // in the bar
        {"{Enter}{Ctrl-X}{Ctrl-X}{Ctrl-E}{Enter}", 1, 1, 1, 2, false},
        {"{Ctrl-D}{Ctrl-D}{Enter}{Ctrl-S}{Enter}", 1, 2, 2, 2, false},
        {"{Enter}{Home}{End}{PgUp}{PgDn}{Tab}{Enter}", 1, 2, 1, 2, false},
        {"s{Enter}", 1, 1, 2, 1, false},  // S: the first title that matches
        {"S{Enter}", 4, 1, 2, 1, false},
        {"a{Down}{Enter}", 1, 1, 4, 2, false},
        {"x{Enter}{Enter}", 3, 2, 3, 2, false},         // no title: nothing happens
        {"{Enter}{Down}{Esc}{Esc}", 1, 1, 1, 2, true},  // positions kept
        {"{Enter}{Esc}{Right}{Enter}{Enter}", 1, 1, 2, 1, false},
        {"{Esc}", 0x85, 0x83, 5, 3, true},                  // bit 7 cleared on entry
        {"{Enter}{Down}{Down}{Enter}", 4, 1, 4, 3, false},  // the separator is skipped
        {"{Enter}{Down}{Down}{Down}{Enter}", 4, 1, 4, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        StartMenu(c.keys);
        // Taken after the main screen is drawn and before the menu runs. Row 1 is left out, since
        // the menu moves its highlight there.
        std::string below = Rows(2, 25);
        Result r = RunMenu(c.menu, c.item);
        ASSERT_EQ(r.status, -1);
        EXPECT_EQ(r.menu, c.chosenMenu);
        // Separators are not counted: in menu 4 two Downs from item 1 land on the entry in table
        // slot 4, which is returned as item 3.
        EXPECT_EQ(r.item, c.chosenItem);
        EXPECT_EQ(ui::MenuCancelled, c.cancelled);
        EXPECT_EQ(Rows(2, 25), below);  // every drop-down taken off again
        EXPECT_EQ(ui::WindowStack.level, 2);
    }
}

TEST(Menu, DropDownFrameItemsAndHighlight) {
    StartMenu("{Right}{Right}{Enter}");
    ASSERT_EQ(RunMenu(1, 1).status, 250);
    // Menu 3's title starts at column 30 and its frame one column before. The longest item has 14
    // characters, plus a blank and a frame column on each side: 18 columns, 29 to 46. The extra
    // cell at either end shows the desktop untouched.
    EXPECT_EQ(Cells(28, 2, 20), "░╔════════════════╗░");
    EXPECT_EQ(Cells(29, 3, 18), "║ Neue Buchungen ║");
    EXPECT_EQ(Cells(29, 4, 18), "║ Buchung ändern ║");
    EXPECT_EQ(Cells(29, 5, 18), "║ Fehler suchen  ║");
    EXPECT_EQ(Cells(28, 6, 20), "░╚════════════════╝░");
    EXPECT_EQ(Cells(29, 7, 18), Repeat("░", 18));
    for (int c = 30; c <= 45; ++c) {
        EXPECT_EQ(AttrAt(c, 3), 0x1B) << c;
        EXPECT_EQ(AttrAt(c, 4), 0x24) << c;
    }
    EXPECT_EQ(AttrAt(29, 3), 0x24);
    EXPECT_EQ(AttrAt(46, 3), 0x24);
    EXPECT_EQ(AttrAt(30, 1), 0x1B);  // its title stays highlighted
}

TEST(Menu, SeparatorJoinsTheFrameAndTheHighlightSkipsIt) {
    StartMenu("{Enter}{Down}{Down}");
    ASSERT_EQ(RunMenu(4, 1).status, 250);
    // left 43, the longest entry 22 long: right 68, rows 2..7.
    EXPECT_EQ(Cells(43, 5, 26), "╟" + Repeat("─", 24) + "╢");
    EXPECT_EQ(AttrAt(44, 5), 0x24);
    EXPECT_EQ(Cells(43, 6, 26), "║ Ausgabegerät festlegen ║");
    EXPECT_EQ(AttrAt(44, 6), 0x1B);
    EXPECT_EQ(AttrAt(67, 6), 0x1B);
    EXPECT_EQ(AttrAt(44, 4), 0x24);  // the item before is written back plain
    EXPECT_EQ(Cells(43, 7, 26).substr(0, 3), "╚");
}

// Esc takes the drop-down off but does not leave the menu, so the script runs out in the bar:
// status 250, with menu 2's title highlighted at column 16.
TEST(Menu, EscInTheDropDownGoesBackToTheBar) {
    StartMenu("{Enter}{Esc}");
    std::string below = Rows(2, 25);
    ASSERT_EQ(RunMenu(2, 1).status, 250);
    EXPECT_EQ(Rows(2, 25), below);
    EXPECT_EQ(AttrAt(16, 1), 0x1B);
    EXPECT_EQ(ui::WindowStack.level, 2);
}

TEST(Menu, MonochromeColours) {
    // StartMenu passes no first argument, so its steps are repeated here with "m", which selects
    // the monochrome colours.
    uitest::StartScreen("{Enter}", "m");
    ui::BuildMenuTables(kMenus);
    platform::ClrScr();
    ui::OpenMainScreen();
    ASSERT_EQ(RunMenu(1, 1).status, 250);
    EXPECT_EQ(AttrAt(2, 1), 0x07);
    EXPECT_EQ(AttrAt(16, 1), 0x70);
    EXPECT_EQ(AttrAt(1, 2), 0x70);
    EXPECT_EQ(AttrAt(3, 3), 0x0F);
    EXPECT_EQ(AttrAt(3, 4), 0x70);
}

}  // namespace
