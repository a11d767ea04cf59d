/*
 * Shows a framed list and lets the user move a highlight, mark items and end with a key. ListBox
 * builds a Box for one run: Layout fixes the geometry, Page draws the items, and then each code
 * from ReadKeyOrMouse passes through ListKeyHook to Take until that reports the end. Items are
 * numbered from 1, and the highlighted item stays within the visible rows. Position and marks live
 * in the Box and reach the globals Selected and Marks only when the run ends.
 */
#include "ui/list_box.h"

#include <algorithm>

#include "ui/direct_video.h"

namespace ui {

namespace {

void NoListKeyHook(int&, int) {}

// The one source of start values, used for the first setup, InitListBox and ResetListBoxLayout.
ListBoxSettingsRecord StartSettings() {
    ListBoxSettingsRecord s;
    s.BoxLeft = 39;
    s.BoxLeftIsLeft = true;
    s.BoxTop = 4;
    s.VisibleRows = 13;
    s.ItemWidth = 0;
    s.FrameStyle = 1;
    s.FrameFore = 0;
    s.FrameBack = 7;
    s.ItemFore = 0;
    s.ItemBack = 7;
    s.SelFore = 15;
    s.SelBack = 1;
    s.SelLeftMark = '\x10';
    s.SelRightMark = '\x11';
    s.CheckMark = '\xFB';
    s.EscAllowed = true;
    s.MarkingAllowed = true;
    s.EndKeys = "\r";
    s.MarkKeys = " ";
    s.ListKeyHook = NoListKeyHook;
    return s;
}

// Codes of ReadKeyOrMouse that move the list (extended scan code + 128).
constexpr int kEsc = 27, kHome = 0xC7, kUp = 0xC8, kPgUp = 0xC9, kEnd = 0xCF, kDown = 0xD0,
              kPgDn = 0xD1;
constexpr int kMaxItems = 255;

bool InKeys(const Text& keys, int key) {
    // The range check comes first because the cast to char would let a larger code match by its
    // low byte.
    return key >= 0 && key <= 255 && keys.find(static_cast<char>(key)) != Text::npos;
}

// One run of the list box.
struct Box {
    // Borrowed from the caller and indexed from 0, so item k is items[k - 1].
    const Text* items;
    int maxLength;
    int count;
    int w = 0, rows = 0;
    int left = 0, right = 0, top = 0, bottom = 0;
    bool more = false;  // more items than rows
    int first = 1;      // first visible item
    int current = 1;
    bool marks[kMaxItems + 1] = {};

    const ListBoxSettingsRecord& s = ListBoxSettings;

    std::string_view Item(int k) const {
        return std::string_view(items[k - 1]).substr(0, static_cast<std::size_t>(maxLength));
    }
    int LastVisible() const { return first + rows - 1; }

    void Layout() {
        w = s.ItemWidth;
        if (w == 0) {
            int longest = 0;
            for (int k = 1; k <= count; ++k)
                longest = std::max(longest, static_cast<int>(Item(k).size()));
            w = longest + 1;
        }
        rows = std::min(s.VisibleRows == 0 ? 10 : s.VisibleRows, count);
        if (s.BoxLeft == 0) {
            left = (80 - (w + 6)) / 2;
        } else if (s.BoxLeftIsLeft) {
            left = s.BoxLeft;
        } else {
            left = s.BoxLeft - (w + 5);
        }
        // The frame takes two columns, and the line between them holds two marks, a blank, the
        // item and a right mark. With a longest item of 10, w is 11 and a centred box runs from
        // column 31 to 47.
        right = left + w + 5;
        // The frame and at least one item line must fit on the screen.
        top = std::min(s.BoxTop == 0 ? 7 : s.BoxTop, ScreenRows - 2);
        // Rows that do not fit are given up: on 25 rows, a box at row 20 asking for 13 lines gets
        // 4 and ends on row 25.
        if (top + rows + 1 > ScreenRows) {
            bottom = ScreenRows;
            rows = ScreenRows - (top + 1);
        } else {
            bottom = top + rows + 1;
        }
        // Has to follow the trimming above, since a short screen can turn a fitting list into a
        // scrolling one.
        more = rows < count;
    }

    void Line(int k, bool highlighted) {
        if (k < first || k > LastVisible()) return;
        Text line;
        line += highlighted ? s.SelLeftMark : ' ';
        line += marks[k] ? s.CheckMark : ' ';
        line += ' ';
        line += FitText(Item(k), w, ' ');
        line += highlighted ? s.SelRightMark : ' ';
        std::uint8_t attr =
            highlighted ? MakeAttr(s.SelFore, s.SelBack) : MakeAttr(s.ItemFore, s.ItemBack);
        WriteAt(left + 1, top + 1 + (k - first), attr, line);
    }

    void Arrows() {
        if (!more) return;
        std::uint8_t attr = MakeAttr(s.FrameFore, s.FrameBack);
        // Where nothing is hidden, the frame character is drawn again to remove an earlier arrow.
        if (first != 1)
            WriteAt(right, top + 1, attr, "\x18");
        else
            DrawVLine(right, top + 1, top + 1, s.FrameFore, s.FrameBack, s.FrameStyle);
        if (LastVisible() < count)
            WriteAt(right, bottom - 1, attr, "\x19");
        else
            DrawVLine(right, bottom - 1, bottom - 1, s.FrameFore, s.FrameBack, s.FrameStyle);
    }

    void Page() {
        for (int k = first; k <= std::min(LastVisible(), count); ++k) Line(k, false);
        Line(current, true);
        Arrows();
    }

    // Highlights another item, drawing only the two lines.
    void Jump(int to) {
        Line(current, false);
        current = to;
        Line(current, true);
    }

    void Down(bool arrow) {
        // The old line has to lose its highlight before current changes. Wrapping to the first
        // item needs both the arrow key and a list that fits; mouse motion stops at the end.
        Line(current, false);
        if (current < count)
            ++current;
        else if (!more && arrow)
            current = 1;
        // Scrolls by one line: with items 1 to 5 visible, moving to 6 makes 2 the first.
        if (current > LastVisible()) {
            ++first;
            Page();
        } else {
            Line(current, true);
        }
    }

    void Up(bool arrow) {
        Line(current, false);
        if (current > 1)
            --current;
        else if (!more && arrow)
            current = count;
        if (current < first) {
            --first;
            Page();
        } else {
            Line(current, true);
        }
    }

    void PageUp() {
        if (!more) {
            if (current > 1) Jump(1);
            return;
        }
        // Both values drop by a page. With 5 rows, current 8 and first 6 become 3 and 1, so the
        // highlight stays in view.
        if (current > rows) {
            current -= rows;
            first = std::max(1, first - rows);
        } else {
            current = first = 1;
        }
        Page();
    }

    void PageDown() {
        if (!more) {
            if (current < count) Jump(count);
            return;
        }
        if (current + rows <= count) {
            current += rows;
            // The last page starts at count - (rows - 1), which keeps it full. With 12 items and 5
            // rows, current 6 and first 4 become 11 and 8, not 9.
            first = std::min(first + rows, count - (rows - 1));
        } else {
            current = count;
            first = count - (rows - 1);
        }
        Page();
    }

    // Handles one key; true when it ends the list.
    bool Take(int key) {
        // End keys are tested first and so win over marking and moving. The left mouse button does
        // nothing unless its code is in EndKeys or MarkKeys.
        if (InKeys(s.EndKeys, key)) return true;
        // A hook can set the key to 0 to have it ignored, unless EndKeys holds that code.
        if (key == 0) return false;
        if (s.MarkingAllowed && InKeys(s.MarkKeys, key)) {
            marks[current] = !marks[current];
            Line(current, true);
            return false;
        }
        switch (key) {
            case kEsc:
            // When Esc is not allowed, both cancel keys are ignored and the list goes on.
            case mousecode::RightButton: return s.EscAllowed;
            case kDown: Down(true); break;
            case mousecode::Down: Down(false); break;
            case kUp: Up(true); break;
            case mousecode::Up: Up(false); break;
            case kHome:
                if (current != 1) {
                    current = first = 1;
                    Page();
                }
                break;
            case kEnd:
                if (current != count) {
                    current = count;
                    first = count - (rows - 1);
                    Page();
                }
                break;
            case kPgUp: PageUp(); break;
            case kPgDn: PageDown(); break;
            default: break;
        }
        return false;
    }

    void Run() {
        Layout();
        DrawBox(left, top, right, bottom, s.FrameFore, s.FrameBack, s.FrameStyle);
        ClearArea(left + 1, top + 1, right - 1, bottom - 1, s.ItemFore, s.ItemBack);
        Page();
        for (;;) {
            int key = ReadKeyOrMouse();
            // The hook may replace the key; Take and LastKey see the replaced one.
            if (s.ListKeyHook != nullptr) s.ListKeyHook(key, current);
            if (Take(key)) {
                LastKey = key;
                break;
            }
        }
        // Set after a cancel too, so the caller has to tell the cases apart by LastKey.
        Selected = current;
        std::copy(std::begin(marks), std::end(marks), std::begin(Marks));
    }
};

}  // namespace

ListBoxSettingsRecord ListBoxSettings = StartSettings();
int LastKey = 0;
int Selected = 0;
bool Marks[256] = {};

void InitListBox() { ListBoxSettings = StartSettings(); }

void ResetListBoxLayout() {
    const ListBoxSettingsRecord start = StartSettings();
    ListBoxSettingsRecord& s = ListBoxSettings;
    s.BoxLeft = start.BoxLeft;
    s.BoxTop = start.BoxTop;
    s.VisibleRows = start.VisibleRows;
    s.FrameFore = start.FrameFore;
    s.FrameBack = start.FrameBack;
    s.ItemFore = start.ItemFore;
    s.ItemBack = start.ItemBack;
    s.SelFore = start.SelFore;
    s.SelBack = start.SelBack;
}

void ListBox(const Text* items, int maxLength, int count) {
    if (count < 1) {
        // Nothing to choose: ends as if cancelled, without drawing.
        LastKey = kEsc;
        Selected = 0;
        std::fill(std::begin(Marks), std::end(Marks), false);
        return;
    }
    // Items past the 255th are left out, as the marks have no place for them. The members not
    // named here take their defaults, so each run starts at item 1 without marks.
    Box box{items, maxLength, std::min(count, kMaxItems)};
    box.Run();
}

}  // namespace ui
