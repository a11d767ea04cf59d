/*
 * Runs a menu bar with drop-down lists and returns the chosen menu and item numbers.
 * BuildMenuTables has to run first: it turns the texts into one table per menu, with the item
 * counts and the frame position. MainMenu owns the bar and the open or closed state, while
 * RunDropDown handles the keys inside an open list and answers with an Outcome. MainMenu turns
 * that answer back into a key code, so that one switch serves both states. MenuCancelled tells the
 * caller whether Esc ended the menu.
 */
#include "ui/menu.h"

#include "platform/terminal/console.h"
#include "platform/terminal/keyboard.h"
#include "platform/terminal/video.h"
#include "ui/direct_video.h"
#include "ui/windows.h"

namespace ui {

bool MenuCancelled = false;

namespace {

constexpr std::size_t kMaxText = 25;
// A full list of 22 entries puts the bottom frame on row 25, as the frame begins on row 2.
constexpr int kLastSlot = 22;
constexpr std::string_view kEndMark = "#";
constexpr std::string_view kSeparator = " ";

// Menu key codes: control characters, so that the Ctrl keys act like the arrows.
namespace key {
constexpr int Up = 5, Down = 24, Left = 19, Right = 4, Home = 25, End = 15, Ins = 18, Del = 22,
              PgUp = 9, PgDn = 17, Enter = 13, Esc = 27;
}

struct Rect {
    int left, top, right, bottom;
};

// The tables of one menu, built once at start from its texts.
struct MenuTable {
    Text title;
    Text entries[kMenuSlots];  // list lines 1..ItemCount, separators included
    int ItemCount;
    int SelectableCount;
    Text SelectableItems[kMenuSlots];  // 1..SelectableCount
    int SeparatorsBefore[kMenuSlots];  // for each selectable item
    Rect DropRect;
};
MenuTable menus[kMenuCount + 1];

enum class Outcome { Back, Left, Right, Chosen };

Text Cut(std::string_view s) { return Text(s.substr(0, kMaxText)); }

// Each title has 14 columns: menu 1 starts at column 2, menu 2 at 16. The drop-down frame begins
// one column further left.
int TitleColumn(int m) { return 14 * m - 12; }

void UseColours(int fore, int back) {
    platform::TextColor(fore);
    platform::TextBackground(back);
}

int ReadMenuKey() {
    platform::KeyStroke stroke = platform::ReadKeyStroke();
    if (stroke.ch != 0) return stroke.ch;
    switch (stroke.scan) {
        case platform::scan::Up: return key::Up;
        case platform::scan::Down: return key::Down;
        case platform::scan::Left: return key::Left;
        case platform::scan::Right: return key::Right;
        case platform::scan::Home: return key::Home;
        case platform::scan::End: return key::End;
        case platform::scan::Ins: return key::Ins;
        case platform::scan::Del: return key::Del;
        case platform::scan::PgUp: return key::PgUp;
        case platform::scan::PgDn: return key::PgDn;
        // The function keys skip 4 and 5, which already mean Right and Up.
        case platform::scan::F1: return 1;
        case platform::scan::F2: return 2;
        case platform::scan::F3: return 3;
        case platform::scan::F4: return 6;
        case platform::scan::F5: return 7;
        case platform::scan::F6: return 8;
        case platform::scan::F7: return 9;
        case platform::scan::F8: return 10;
        case platform::scan::F9: return 11;
        case platform::scan::F10: return 12;
        default: return stroke.scan;
    }
}

// Titles are written straight into the bar row, so that a long one cannot scroll it.
void WriteTitle(int m) { WriteAt(TitleColumn(m), 1, platform::TextAttr, menus[m].title); }

void DrawMenuBar() {
    UseColours(ColourScheme.BarFore, ColourScheme.BarBack);
    platform::SetWindow(1, 1, platform::kScreenColumns, 1);
    for (int m = 1; m <= kMenuCount; ++m) WriteTitle(m);
}

void HighlightTitle(int previous, int current) {
    UseColours(ColourScheme.BarFore, ColourScheme.BarBack);
    // The order matters when both numbers are equal, as on the first call: the highlighted title
    // is written last and stays.
    WriteTitle(previous);
    UseColours(ColourScheme.BarSelFore, ColourScheme.BarSelBack);
    WriteTitle(current);
}

// The interior of the drop-down, cut to the screen.
Rect Interior(const Rect& r) {
    return {r.left + 1, r.top + 1,
            r.right - 1 > platform::kScreenColumns ? platform::kScreenColumns : r.right - 1,
            r.bottom - 1 > platform::kScreenRows ? platform::kScreenRows : r.bottom - 1};
}

void DrawDropDown(int m) {
    const MenuTable& t = menus[m];
    const Rect& r = t.DropRect;
    // Must precede the drawing, so that the CloseWindow call in MainMenu can bring back what was
    // underneath.
    SaveArea(r.left, r.top, r.right, r.bottom);
    platform::TextAttr = ColourScheme.DropTextAttr;
    DrawFrame(r.left, r.top, r.right, r.bottom, ColourScheme.DropFrameAttr);
    Rect in = Interior(r);
    // WriteItem positions its text relative to this window, so it has to stay set while
    // RunDropDown works.
    platform::SetWindow(in.left, in.top, in.right, in.bottom);
    platform::ClrScr();
    for (int j = 1; j <= t.ItemCount; ++j) {
        int row = r.top + j;
        // A separator joins the frame on both sides, so its end characters replace those of the
        // frame.
        if (t.entries[j] == kSeparator) {
            WriteAt(r.left, row, ColourScheme.DropFrameAttr, "\xC7");
            WriteAt(r.left + 1, row, ColourScheme.DropTextAttr,
                    RepeatChar(r.right - r.left - 1, '\xC4'));
            WriteAt(r.right, row, ColourScheme.DropFrameAttr, "\xB6");
        } else {
            // Starts one cell inside the interior, where WriteItem also places the text after its
            // leading blank; highlighting therefore does not shift it.
            WriteAt(r.left + 2, row, ColourScheme.DropTextAttr, t.entries[j]);
        }
    }
}

// One item written across the whole interior line in attr.
void WriteItem(int m, int item, std::uint8_t attr) {
    const MenuTable& t = menus[m];
    platform::TextAttr = attr;
    platform::GotoXY(1, item + t.SeparatorsBefore[item]);
    platform::Write(" ");
    platform::Write(t.SelectableItems[item]);
    // Carries the colour on to the end of the line, so the bar spans the whole interior.
    platform::ClrEol();
}

Outcome RunDropDown(int m, std::int16_t& item) {
    const int count = menus[m].SelectableCount;
    // The item number comes from the caller or from the menu open before, so it is fitted to this
    // list: 7 becomes 4 in a list of four. The list needs at least one selectable item, which
    // MainMenu checks.
    item = static_cast<std::int16_t>(item & 0x7F);
    if (item > count) item = static_cast<std::int16_t>(count);
    if (item < 1) item = 1;
    int shown = 0;
    for (;;) {
        // On the first pass shown is 0 and there is no old bar to remove.
        if (shown != 0 && shown != item) WriteItem(m, shown, ColourScheme.DropTextAttr);
        WriteItem(m, item, ColourScheme.DropSelAttr);
        shown = item;
        switch (ReadMenuKey()) {
            case key::Up: item = static_cast<std::int16_t>(item == 1 ? count : item - 1); break;
            case key::Down: item = static_cast<std::int16_t>(item == count ? 1 : item + 1); break;
            case key::Left: return Outcome::Left;
            case key::Right: return Outcome::Right;
            case key::Esc: return Outcome::Back;
            case key::Enter: return Outcome::Chosen;
            default: break;
        }
    }
}

// The menu whose title begins with the key (either case), 0 when none does.
int HotLetterMenu(int k) {
    // Leading blanks are skipped, and among titles with the same letter the leftmost menu wins.
    for (int m = 1; m <= kMenuCount; ++m) {
        const Text& title = menus[m].title;
        std::size_t first = title.find_first_not_of(' ');
        if (first == Text::npos) continue;
        if (platform::ToCapital(static_cast<std::uint8_t>(title[first])) ==
            platform::ToCapital(static_cast<std::uint8_t>(k)))
            return m;
    }
    return 0;
}

}  // namespace

void BuildMenuTables(const MenuTextTable& texts) {
    MenuCancelled = false;
    for (int m = 1; m <= kMenuCount; ++m) {
        MenuTable& t = menus[m];
        // Starts from an empty table, so that building again leaves nothing of the earlier texts.
        t = MenuTable{};
        t.title = Cut(texts.titles[m]);
        int separators = 0;
        std::size_t longest = 0;
        for (int slot = 1; slot <= kLastSlot; ++slot) {
            // Slot 1 is taken whatever it holds; the end test applies from slot 2 on.
            std::string_view entry = texts.items[m][slot];
            // An unset slot ends the list as the end mark does.
            if (slot >= 2 && (entry == kEndMark || entry.empty())) break;
            t.entries[++t.ItemCount] = Cut(entry);
            if (t.entries[t.ItemCount].size() > longest) longest = t.entries[t.ItemCount].size();
            // A separator counts as a list line but gets no item number, so SelectableCount can be
            // smaller than ItemCount.
            if (entry == kSeparator) {
                ++separators;
            } else {
                ++t.SelectableCount;
                t.SelectableItems[t.SelectableCount] = t.entries[t.ItemCount];
                t.SeparatorsBefore[t.SelectableCount] = separators;
            }
        }
        int left = 14 * m - 13;
        // Leaves a blank on either side of the longest text. For menu 2 with 4 entries of at most
        // 10 characters, the frame runs from column 15 to 28 and from row 2 to 7.
        t.DropRect = {left, 2, left + static_cast<int>(longest) + 3, 2 + t.ItemCount + 1};
    }
}

void MainMenu(std::int16_t& menu, std::int16_t& item) {
    menu = static_cast<std::int16_t>(menu & 0x7F);
    item = static_cast<std::int16_t>(item & 0x7F);
    // An unusable menu number falls back to the first menu; the item number is fitted later, in
    // RunDropDown.
    if (menu < 1 || menu > kMenuCount) menu = 1;
    MenuCancelled = false;
    bool dropped = false, finished = false;
    DrawMenuBar();
    HighlightTitle(menu, menu);
    int highlighted = menu;
    do {
        if (menu != highlighted) {
            HighlightTitle(highlighted, menu);
            highlighted = menu;
        }
        int k = 0;
        // While dropped stays true, moving left or right opens the neighbouring menu at once. A
        // menu without selectable items closes the list and waits for a key on the bar.
        if (dropped && menus[menu].SelectableCount > 0) {
            DrawDropDown(menu);
            Outcome outcome = RunDropDown(menu, item);
            // Closed before the outcome is handled, so the next drop-down is drawn over the
            // restored screen.
            CloseWindow();
            switch (outcome) {
                case Outcome::Back: k = key::Esc; break;
                case Outcome::Left: k = key::Left; break;
                case Outcome::Right: k = key::Right; break;
                case Outcome::Chosen:
                    MenuCancelled = false;
                    finished = true;
                    break;
            }
        } else {
            dropped = false;
            k = ReadMenuKey();
        }
        if (finished) break;
        switch (k) {
            case key::Esc:
                // The first Esc only closes an open list, the second one leaves. The flag is set
                // both times, but Left, Right or a choice clears it again.
                MenuCancelled = true;
                if (dropped)
                    dropped = false;
                else
                    finished = true;
                break;
            case key::Left:
                menu = static_cast<std::int16_t>(menu == 1 ? kMenuCount : menu - 1);
                MenuCancelled = false;
                break;
            case key::Right:
                menu = static_cast<std::int16_t>(menu == kMenuCount ? 1 : menu + 1);
                MenuCancelled = false;
                break;
            case key::Down:
            case key::Enter: dropped = true; break;
            default:
                if (int m = HotLetterMenu(k); m != 0) {
                    menu = static_cast<std::int16_t>(m);
                    // A matching letter opens its menu directly, without a further Enter.
                    dropped = true;
                }
                break;
        }
        // Undoes the narrower window that DrawDropDown set.
        platform::SetWindow(1, 1, platform::kScreenColumns, 1);
    } while (!finished);
}

}  // namespace ui
