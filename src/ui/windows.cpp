#include "ui/windows.h"

#include <cstring>

#include "platform/system.h"
#include "platform/terminal/console.h"
#include "platform/terminal/video.h"

namespace ui {

bool ColourDisplay = true;
std::uint16_t SavedCursorShape = 0x0607;
ColourSchemeSettings ColourScheme = {4, 1, 1, 3, 11, 9, 0x24, 0x24, 0x1B};
WindowStackState WindowStack = {};
bool StackReady = false;

namespace {

constexpr ColourSchemeSettings kColourScheme = {4, 1, 1, 3, 11, 9, 0x24, 0x24, 0x1B};
constexpr ColourSchemeSettings kMonochromeScheme = {7, 0, 0, 7, 7, 0, 0x70, 0x70, 0x0F};
constexpr int kMonochromeMode = 7;
constexpr std::size_t kMaxTitle = 30;
constexpr Byte kTopSlot = 255;
// The same end as a heap that cannot supply a block: a full stack is no
// situation the program can go on from.

// The part of row's columns left..right that lies on the screen; false when none.
bool VisibleSpan(int left, int right, int row, int& first, int& last) {
    if (row < 1 || row > platform::kScreenRows) return false;
    first = left < 1 ? 1 : left;
    last = right > platform::kScreenColumns ? platform::kScreenColumns : right;
    return first <= last;
}

int AreaWidth(const SavedArea& a) { return a.Right >= a.Left ? a.Right - a.Left + 1 : 0; }
int AreaHeight(const SavedArea& a) { return a.Bottom >= a.Top ? a.Bottom - a.Top + 1 : 0; }

// Copies between the screen and the image, one block per row; toScreen puts it back.
void CopyArea(SavedArea& a, bool toScreen) {
    int width = AreaWidth(a);
    for (int i = 0; i < AreaHeight(a); ++i) {
        int row = a.Top + i, first = 0, last = 0;
        if (!VisibleSpan(a.Left, a.Right, row, first, last)) continue;
        std::uint8_t* image =
            a.Image + (static_cast<std::size_t>(i) * width + (first - a.Left)) * 2;
        platform::Cell* screen = &platform::VideoMemory[row - 1][first - 1];
        std::size_t bytes = static_cast<std::size_t>(last - first + 1) * 2;
        if (toScreen)
            std::memcpy(screen, image, bytes);
        else
            std::memcpy(image, screen, bytes);
    }
}

SavedArea* NewArea(Byte left, Byte top, Byte right, Byte bottom) {
    auto* area = static_cast<SavedArea*>(platform::GetMem(sizeof(SavedArea)));
    *area = {left, top, right, bottom, nullptr};
    return area;
}

void FreeArea(SavedArea* area) {
    if (area->Image != nullptr) platform::FreeMem(area->Image);
    platform::FreeMem(area);
}

void InitStack() {
    // Areas left over from an earlier run of the toolkit go back to the heap.
    for (SavedArea*& slot : WindowStack.slots) {
        if (slot != nullptr) FreeArea(slot);
        slot = nullptr;
    }
    WindowStack.level = 0;
    WindowStack.slots[0] = NewArea(0, 0, 81, 26);
    StackReady = true;
}

// The interior of area as the output window; an empty interior leaves the window as it is.
bool SetInteriorWindow(const SavedArea& a) {
    int left = a.Left + 1, top = a.Top + 1, right = a.Right - 1, bottom = a.Bottom - 1;
    if (left < 1 || top < 1 || right > platform::kScreenColumns || bottom > platform::kScreenRows ||
        left > right || top > bottom)
        return false;
    platform::SetWindow(left, top, right, bottom);
    return true;
}

bool ContainsM(const Text& s) { return s.find('M') != Text::npos || s.find('m') != Text::npos; }

}  // namespace

void InitScreen() {
    platform::RegisterExitStep(ExitHook);
    SavedCursorShape = platform::BiosStartCursorShape();
    ColourDisplay = platform::BiosVideoMode() != kMonochromeMode;
    if (ContainsM(platform::ParamStr(1))) ColourDisplay = false;
    ColourScheme = ColourDisplay ? kColourScheme : kMonochromeScheme;
    InitStack();
}

void SaveArea(Byte left, Byte top, Byte right, Byte bottom) {
    if (!StackReady) InitStack();
    if (WindowStack.level == kTopSlot) platform::EndProgram(platform::kExitHeapExhausted);
    SavedArea* area = NewArea(left, top, right, bottom);
    WindowStack.slots[++WindowStack.level] = area;
    std::size_t cells = static_cast<std::size_t>(AreaWidth(*area)) * AreaHeight(*area);
    area->Image = static_cast<std::uint8_t*>(platform::GetMem(cells * 2));
    CopyArea(*area, false);
}

void RestoreArea(bool putBack) {
    // The base entry is never taken off: it stands for the whole screen.
    if (!StackReady || WindowStack.level == 0) return;
    SavedArea*& slot = WindowStack.slots[WindowStack.level];
    if (putBack) CopyArea(*slot, true);
    FreeArea(slot);
    slot = nullptr;
    --WindowStack.level;
    SetInteriorWindow(*WindowStack.slots[WindowStack.level]);
}

void CloseWindow() { RestoreArea(true); }

void DiscardWindow() { RestoreArea(false); }

void DrawFrame(Byte left, Byte top, Byte right, Byte bottom, Byte attr) {
    for (int c = left + 1; c <= right - 1; ++c) {
        platform::PutCell(c, top, 0xCD, attr);
        platform::PutCell(c, bottom, 0xCD, attr);
    }
    for (int r = top + 1; r <= bottom - 1; ++r) {
        platform::PutCell(left, r, 0xBA, attr);
        platform::PutCell(right, r, 0xBA, attr);
    }
    platform::PutCell(left, top, 0xC9, attr);
    platform::PutCell(right, top, 0xBB, attr);
    platform::PutCell(left, bottom, 0xC8, attr);
    platform::PutCell(right, bottom, 0xBC, attr);
}

void OpenWindow(Byte left, Byte top, Byte right, Byte bottom, Byte frameAttr, Byte textAttr,
                std::string_view title, Byte titleAttr) {
    title = title.substr(0, kMaxTitle);
    SaveArea(left, top, right, bottom);
    if (!ColourDisplay) {
        frameAttr = 0x07;
        textAttr = 0x07;
        titleAttr = 0x70;
    }
    platform::TextAttr = textAttr;
    DrawFrame(left, top, right, bottom, frameAttr);
    int n = static_cast<int>(title.size());
    if (n > 0 && n <= right - left - 1) {
        int hw = (right - left + 1) / 2, ht = (n + 1) / 2;
        if (hw == ht) ++hw;
        int start = left + hw - ht;
        for (int i = 0; i < n; ++i)
            platform::PutCell(start + i, top, static_cast<std::uint8_t>(title[i]), titleAttr);
    }
    if (SetInteriorWindow(*WindowStack.slots[WindowStack.level])) platform::ClrScr();
}

void SetCursorShape(Byte startLine, Byte endLine) {
    platform::BiosSetCursorShape(startLine, endLine);
}

void OpenMainScreen() {
    SaveArea(1, 1, 80, 25);
    auto desktop =
        static_cast<std::uint8_t>((ColourScheme.DesktopBack & 7) * 16 + ColourScheme.DesktopFore);
    platform::Cursor.column = 1;
    platform::Cursor.row = 1;
    platform::BiosWriteCharAttr(0xB0, desktop, platform::kScreenColumns * platform::kScreenRows);
    SaveArea(1, 1, 80, 1);
    platform::TextColor(ColourScheme.BarFore);
    platform::TextBackground(ColourScheme.BarBack);
    platform::SetWindow(1, 1, 80, 1);
    platform::ClrScr();
}

void CloseMainScreen() {
    RestoreArea(true);
    RestoreArea(true);
}

void ExitHook() { StackReady = false; }

}  // namespace ui
