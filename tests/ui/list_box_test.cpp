/*
 * Runs the list box on scripted keys, then compares the screen and the results in ui::Selected,
 * ui::LastKey and ui::Marks with expected values. The box stays on the screen after the call
 * returns, and the checks read it there. InitListBox sets the start settings, so a test that wants
 * others changes ui::ListBoxSettings between that call and ListBox, and calls InitListBox again
 * afterwards. Columns, rows and item numbers count from one.
 */
#include "ui/list_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/video.h"
#include "support/test_support.h"
#include "ui/direct_video.h"

namespace {

using testsupport::AttrAt;
using testsupport::Repeat;
using testsupport::Row;
using testsupport::UseKeys;

// Items "Posten 1" .. "Posten count", in a box at the start settings: frame
// from column 39 and row 4, items on the rows from 5.
std::vector<Text> Items(int count) {
    std::vector<Text> items;
    for (int k = 1; k <= count; ++k) items.push_back("Posten " + std::to_string(k));
    return items;
}

// The script has to end with a key that closes the list, so that ListBox returns and the picture
// it leaves can be checked.
void RunList(int count, std::string_view keys) {
    UseKeys(keys);
    ui::InitMouse();
    ui::InitListBox();
    std::vector<Text> items = Items(count);
    ui::ListBox(items.data(), 33, count);
}

// The item shown on screen row y, as its number.
int ItemOnRow(int y) {
    std::string row = Row(y);
    std::size_t at = row.find("Posten ");
    // "Posten " is 7 bytes, so at + 7 is the first digit. stoi stops at the blank after the
    // number, so "Posten 13 ◄│" gives 13; 0 stands for a row without an item.
    return at == std::string::npos ? 0 : std::stoi(row.substr(at + 7));
}

// A screen row that holds a box from column 39.
std::string Box(const std::string& frame) { return std::string(38, ' ') + frame; }

// Video memory is indexed from zero, row first: column 54 of row 17 is VideoMemory[16][53]. The
// cast gives the type of literals such as '\xDA', which are negative where char is signed.
char CellChar(int x, int y) { return static_cast<char>(platform::VideoMemory[y - 1][x - 1].ch); }

TEST(ListBox, DrawsFrameItemsAndHighlight) {
    RunList(8, "{Enter}");
    // "Posten 8" is 8 long: w 9, box 15 wide, 8 rows.
    EXPECT_EQ(Row(4), Box("┌" + Repeat("─", 13) + "┐"));
    EXPECT_EQ(Row(5), Box("│►  Posten 1 ◄│"));
    EXPECT_EQ(Row(6), Box("│   Posten 2  │"));
    EXPECT_EQ(Row(12), Box("│   Posten 8  │"));  // all 8, no arrows
    EXPECT_EQ(Row(13), Box("└" + Repeat("─", 13) + "┘"));
    EXPECT_EQ(AttrAt(39, 4), 0x70);
    EXPECT_EQ(AttrAt(40, 5), 0x1F);
    EXPECT_EQ(AttrAt(52, 5), 0x1F);
    EXPECT_EQ(AttrAt(40, 6), 0x70);
    EXPECT_EQ(ui::LastKey, 13);
    EXPECT_EQ(ui::Selected, 1);
}

TEST(ListBox, PlacesTheBoxByItsSettings) {
    struct Case {
        const char* what;
        int count, boxLeft;
        bool leftIsLeft;
        int boxTop, visibleRows, itemWidth;
        // Expected corners, both ends inclusive. The box is w + 6 wide, so w 9 centred leaves 80 -
        // 15 = 65 columns, and half of that, rounded down, puts it at 32 to 46. A fixed item width
        // of 20 gives 26 columns, 39 to 64.
        int left, top, right, bottom;
        char beside;  // right frame next to the last item line
    };
    // "Posten 8" makes w 9 and the box 15 wide; "Posten 61" w 10, 16 wide.
    const Case cases[] = {
        {"start settings", 8, 39, true, 4, 13, 0, 39, 4, 53, 13, '\xB3'},
        {"centred", 8, 0, true, 4, 13, 0, 32, 4, 46, 13, '\xB3'},
        {"by its right edge", 8, 60, false, 4, 13, 0, 46, 4, 60, 13, '\xB3'},
        {"top 0 means row 7", 8, 39, true, 0, 13, 0, 39, 7, 53, 16, '\xB3'},
        {"0 rows means 10", 61, 39, true, 4, 0, 0, 39, 4, 54, 15, '\x19'},
        {"fixed item width", 8, 39, true, 4, 13, 20, 39, 4, 64, 13, '\xB3'},
        {"cut at the last screen row", 8, 39, true, 20, 13, 0, 39, 20, 53, 25, '\x19'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseKeys("{Enter}");
        // Wipes the previous case's box, whose corners could otherwise satisfy the checks below.
        ui::ClearArea(1, 1, 80, 25, 7, 0);
        ui::InitMouse();
        ui::InitListBox();
        ui::ListBoxSettings.BoxLeft = c.boxLeft;
        ui::ListBoxSettings.BoxLeftIsLeft = c.leftIsLeft;
        ui::ListBoxSettings.BoxTop = c.boxTop;
        ui::ListBoxSettings.VisibleRows = c.visibleRows;
        ui::ListBoxSettings.ItemWidth = c.itemWidth;
        std::vector<Text> items = Items(c.count);
        ui::ListBox(items.data(), 33, c.count);
        ui::InitListBox();
        EXPECT_EQ(CellChar(c.left, c.top), '\xDA');
        EXPECT_EQ(CellChar(c.right, c.top), '\xBF');
        EXPECT_EQ(CellChar(c.left, c.bottom), '\xC0');
        EXPECT_EQ(CellChar(c.right, c.bottom), '\xD9');
        EXPECT_EQ(CellChar(c.right, c.bottom - 1), c.beside);
        // Nothing has scrolled, so the last item line shows the number of item lines: with the box
        // cut at row 25 that is 25 - 1 - 20 = item 4.
        EXPECT_EQ(ItemOnRow(c.bottom - 1), c.bottom - 1 - c.top);
    }
}

struct MoveCase {
    int count;
    const char* keys;  // Enter ends the list after them
    int selected;
    int firstVisible;
};

// Each case starts on item 1 with at most 13 rows. Four PgDn go 14, 27, 40, 53, but the first
// visible item stops at 61 - 13 + 1 = 49. After End, PgUp takes 13 from both: 61 to 48 and 49 to
// 36.
const MoveCase kMoves[] = {
    {61, "{PgDn}", 14, 14},
    {61, "{End}", 61, 49},
    {61, "{End}{Down}", 61, 49},  // no wrap with more items than rows
    {61, "{Up}", 1, 1},
    {61, "{End}{PgUp}", 48, 36},
    {61, "{Down}{Down}{PgUp}", 1, 1},          // within the first page: to the top
    {61, "{PgDn}{PgDn}{PgDn}{PgDn}", 53, 49},  // the page stops at the end
    {61, "{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}", 61, 49},
    {61, "{End}{Home}", 1, 1},
    {61, "{PgDn}{Up}", 13, 13},  // scrolls up by one
    {61, "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}", 14, 2},
    {61, "{MouseDown}{MouseDown}{MouseUp}", 2, 1},
    {8, "{Up}", 8, 1},  // all visible: the arrows wrap
    {8, "{End}{Down}", 1, 1},
    {8, "{End}{MouseDown}", 8, 1},  // the mouse does not
    {8, "{MouseUp}", 1, 1},
    {8, "{PgDn}", 8, 1},
    {8, "{PgDn}{PgUp}", 1, 1},
    {8, "{Down}{LeftButton}{MouseLeft}{MouseRight}x{F1}{Ins}", 2, 1},  // ignored
};

TEST(ListBox, MovesScrollsAndWrapsByTheRules) {
    for (const MoveCase& c : kMoves) {
        SCOPED_TRACE(std::to_string(c.count) + " " + c.keys);
        RunList(c.count, std::string(c.keys) + "{Enter}");
        EXPECT_EQ(ui::Selected, c.selected);
        EXPECT_EQ(ItemOnRow(5), c.firstVisible);
        int shown = std::min(c.count, 13);
        EXPECT_EQ(ItemOnRow(5 + shown - 1), c.firstVisible + shown - 1);
        // The highlight is on the selected item's row.
        int y = 5 + (c.selected - c.firstVisible);
        EXPECT_EQ(AttrAt(40, y), 0x1F);
        EXPECT_EQ(ItemOnRow(y), c.selected);
    }
}

TEST(ListBox, ScrollArrowsShowWhereMoreItemsAre) {
    // "Posten 61": w 10, right frame column 39 + 15 = 54; rows 5..17.
    struct Case {
        const char* keys;
        char top, bottom;
    };
    const Case cases[] = {
        {"", '\xB3', '\x19'},
        {"{PgDn}", '\x18', '\x19'},
        {"{End}", '\x18', '\xB3'},
        {"{End}{Home}", '\xB3', '\x19'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        RunList(61, std::string(c.keys) + "{Enter}");
        EXPECT_EQ(CellChar(54, 5), c.top);
        EXPECT_EQ(CellChar(54, 17), c.bottom);
        EXPECT_EQ(AttrAt(54, 5), 0x70);
        EXPECT_EQ(AttrAt(54, 17), 0x70);
        EXPECT_EQ(CellChar(54, 18), '\xD9');
    }
}

// Each script moves down first, so Selected 2 proves that Esc and the right button report the
// position too; LastKey tells the endings apart.
TEST(ListBox, EndsByEnterEscAndTheRightButton) {
    const std::pair<const char*, int> cases[] = {
        {"{Down}{Enter}", 13},
        {"{Down}{Esc}", 27},
        {"{Down}{RightButton}", ui::mousecode::RightButton}};
    for (const auto& [keys, last] : cases) {
        SCOPED_TRACE(keys);
        RunList(8, keys);
        EXPECT_EQ(ui::LastKey, last);
        EXPECT_EQ(ui::Selected, 2);
    }
}

TEST(ListBox, WithoutEscAllowedOnlyTheEndKeysEnd) {
    UseKeys("{Esc}{RightButton}{Down}{Enter}");
    ui::InitMouse();
    ui::InitListBox();
    ui::ListBoxSettings.EscAllowed = false;
    std::vector<Text> items = Items(8);
    ui::ListBox(items.data(), 33, 8);
    EXPECT_EQ(ui::LastKey, 13);
    EXPECT_EQ(ui::Selected, 2);
    ui::InitListBox();
}

TEST(ListBox, BlankTogglesTheMarkOfTheHighlightedItem) {
    // Marks go on items 1 and 2; the double blank on item 3 sets and clears its mark. Blank does
    // not move the highlight, hence the Down keys and Selected 3.
    RunList(8, "{Space}{Down}{Space}{Down}{Space}{Space}{Enter}");
    EXPECT_EQ(Row(5), Box("│ √ Posten 1  │"));
    EXPECT_EQ(Row(6), Box("│ √ Posten 2  │"));
    EXPECT_EQ(Row(7), Box("│►  Posten 3 ◄│"));
    EXPECT_TRUE(ui::Marks[1]);
    EXPECT_TRUE(ui::Marks[2]);
    EXPECT_FALSE(ui::Marks[3]);
    EXPECT_EQ(ui::Selected, 3);
}

TEST(ListBox, KeyHookSeesEveryKeyAndMayChangeIt) {
    static std::vector<std::pair<int, int>> seen;
    seen.clear();
    UseKeys("{Down}x{Down}");
    ui::InitMouse();
    ui::InitListBox();
    ui::ListBoxSettings.ListKeyHook = [](int& key, int current) {
        seen.emplace_back(key, current);
        if (key == 'x') key = 13;
    };
    std::vector<Text> items = Items(8);
    ui::ListBox(items.data(), 33, 8);
    ui::InitListBox();
    // The hook runs before a key takes effect: Down is seen with item 1 current, x with item 2.
    // The pair is stored before x becomes 13, which ends the list, so the second Down is never
    // seen.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0xD0, 1}, {'x', 2}}));
    EXPECT_EQ(ui::LastKey, 13);
    EXPECT_EQ(ui::Selected, 2);
}

}  // namespace
