#include "platform/terminal/console.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/terminal/backend.h"
#include "platform/terminal/keyboard.h"
#include "platform/terminal/video.h"

namespace platform {

OutputWindow Window;
std::uint8_t TextAttr = 0x07;

namespace {

void ScrollUp() {
    for (int r = Window.top; r < Window.bottom; ++r)
        for (int c = Window.left; c <= Window.right; ++c)
            VideoMemory[r - 1][c - 1] = VideoMemory[r][c - 1];
    for (int c = Window.left; c <= Window.right; ++c)
        VideoMemory[Window.bottom - 1][c - 1] = {' ', TextAttr};
}

void LineFeed() {
    if (Cursor.row < Window.bottom)
        ++Cursor.row;
    else
        ScrollUp();
}

void PutGlyph(std::uint8_t ch) {
    VideoMemory[Cursor.row - 1][Cursor.column - 1] = {ch, TextAttr};
    if (Cursor.column < Window.right) {
        ++Cursor.column;
    } else {
        Cursor.column = Window.left;
        LineFeed();
    }
}

void PutByte(std::uint8_t ch) {
    switch (ch) {
        case 7: ActiveBackend().Bell(); break;
        case 8:
            if (Cursor.column > Window.left) --Cursor.column;
            break;
        case 10: LineFeed(); break;
        case 13: Cursor.column = Window.left; break;
        default: PutGlyph(ch);
    }
}

}  // namespace

void SetWindow(int left, int top, int right, int bottom) {
    if (left < 1 || top < 1 || right > kScreenColumns || bottom > kScreenRows || left > right ||
        top > bottom)
        return;
    Window = {left, top, right, bottom};
    Cursor.column = left;
    Cursor.row = top;
}

void TextColor(int colour) {
    TextAttr =
        static_cast<std::uint8_t>((TextAttr & 0x70) | (colour & 0x0F) | (colour >= 16 ? 0x80 : 0));
}

void TextBackground(int colour) {
    TextAttr = static_cast<std::uint8_t>((TextAttr & 0x8F) | ((colour & 0x07) << 4));
}

void GotoXY(int x, int y) {
    int column = Window.left + x - 1, row = Window.top + y - 1;
    if (x < 1 || y < 1 || column > Window.right || row > Window.bottom) return;
    Cursor.column = column;
    Cursor.row = row;
}

int WhereX() { return Cursor.column - Window.left + 1; }
int WhereY() { return Cursor.row - Window.top + 1; }

namespace {

// Blanks the columns from..to of a row. The blank and the bounds are taken
// first: a cell's bytes may stand for any other byte, so every cell written
// would read them again.
void BlankColumns(int row, int from, int to) {
    const Cell blank{' ', TextAttr};
    Cell* cells = VideoMemory[row - 1];
    if (from <= to) std::fill(cells + from - 1, cells + to, blank);
}

}  // namespace

void ClrScr() {
    const int top = Window.top, bottom = Window.bottom, left = Window.left, right = Window.right;
    // The rows below the first are copies of it.
    if (top <= bottom) BlankColumns(top, left, right);
    if (left <= right)
        for (int r = top + 1; r <= bottom; ++r)
            std::memcpy(&VideoMemory[r - 1][left - 1], &VideoMemory[top - 1][left - 1],
                        static_cast<std::size_t>(right - left + 1) * sizeof(Cell));
    Cursor.column = left;
    Cursor.row = top;
}

void ClrEol() { BlankColumns(Cursor.row, Cursor.column, Window.right); }

void Write(std::string_view text) {
    for (char ch : text) PutByte(static_cast<std::uint8_t>(ch));
}

void WriteLn(std::string_view text) {
    Write(text);
    PutByte(13);
    PutByte(10);
}

void WriteGlyphs(std::string_view text) {
    for (char ch : text) PutGlyph(static_cast<std::uint8_t>(ch));
}

void WriteChar(char ch) { PutByte(static_cast<std::uint8_t>(ch)); }

void WriteInt(long value, int width) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%*ld", width < 0 ? 0 : width, value);
    Write(buffer);
}

Text ReadLine(int maxLength) {
    Text line;
    for (;;) {
        std::uint8_t ch = ReadKey();
        if (ch == 0) {
            ReadKey();  // extended keys do not edit the line
        } else if (ch == 13) {
            WriteLn();
            return line;
        } else if (ch == 8) {
            if (!line.empty()) {
                line.pop_back();
                Write("\b \b");
            }
        } else if (ch >= 32 && static_cast<int>(line.size()) < maxLength) {
            line += static_cast<char>(ch);
            PutGlyph(ch);
        }
    }
}

void Delay(int ms) {
    ActiveBackend().Show();
    ActiveBackend().Sleep(ms);
}

void SetCtrlBreakCheck(bool) {}

}  // namespace platform
