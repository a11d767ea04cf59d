/*
 * Writes characters straight into screen cells and merges keyboard and mouse into one stream of
 * key codes. The drawing routines take their colours from MakeAttr and their line characters from
 * StyleChars, and address cells in screen coordinates that start at 1. InitMouse sets
 * MousePresent, and ReadKeyOrMouse uses the mouse only while that is true, so InitMouse has to run
 * first if the mouse is to count. Mouse motion is measured as an offset from a home position that
 * ReadKeyOrMouse sets before it waits.
 */
#include "ui/direct_video.h"

#include "platform/terminal/console.h"
#include "platform/terminal/keyboard.h"
#include "platform/terminal/mouse.h"
#include "platform/terminal/video.h"

namespace ui {

std::uint16_t ScreenSegment = 0xB800;
bool SnowCheck = false;
int ScreenRows = platform::kScreenRows;
bool MousePresent = false;
int MouseSensitivity = 1;

namespace {

void DoNothing() {}
void LeaveKey(int&) {}

constexpr int kMonochromeMode = 7;
constexpr int kMaxRepeat = 80;
constexpr int kButtonPauseMs = 200;
// The pointer is put back here before every read, so any offset is a motion.
constexpr int kHomeColumn = 40, kHomeRow = 13;

struct BoxChars {
    std::uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};
constexpr BoxChars kBoxStyles[] = {
    {' ', ' ', ' ', ' ', ' ', ' '},       {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3},
    {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA}, {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA},
    {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3},
};

BoxChars StyleChars(int style) {
    // Styles 0 to 4 pick a row of the table; any other number is itself the character for all six
    // parts, so 219 draws with 0xDB throughout.
    if (style >= 0 && style <= 4) return kBoxStyles[style];
    auto ch = static_cast<std::uint8_t>(style);
    return {ch, ch, ch, ch, ch, ch};
}

// The code of an extended key, or 0 when the key is not delivered.
int ExtendedCode(int scan) {
    // Adding 128 lifts these scan codes above plain ASCII: cursor up, scan 0x48, becomes 0xC8, the
    // value the list box tests for.
    bool plus128 = scan == 0x0F || (scan >= 0x10 && scan <= 0x19) ||
                   (scan >= 0x1E && scan <= 0x26) || (scan >= 0x2C && scan <= 0x32) ||
                   (scan >= 0x3B && scan <= 0x44) || (scan >= 0x47 && scan <= 0x49) ||
                   scan == 0x4B || scan == 0x4D || (scan >= 0x4F && scan <= 0x7F);
    if (plus128) return scan + 128;
    // Adding 6 keeps these clear of the mouse codes 0x80 to 0x85; scan 0x80 becomes 0x86.
    if (scan >= 0x80 && scan <= 0x8C) return scan + 6;
    return 0;
}

// One look at the mouse; got is set when it delivered a code.
void PollMouse(int& code, bool& got) {
    int button = 0, column = 0, row = 0;
    ReadMouse(button, column, row);
    // Both buttons together read as 3 and give no button code.
    if (button == 1 || button == 2) {
        code = button == 1 ? mousecode::LeftButton : mousecode::RightButton;
        got = true;
        platform::Delay(kButtonPauseMs);
        // Drains the presses counted during the pause, so that one click is not delivered twice;
        // buttons 1 and 2 are numbered 0 and 1 here.
        while (ButtonWasPressed(button - 1)) {
        }
    }
    // Motion is tested after the buttons and overwrites their code, and a vertical motion wins
    // over a horizontal one. Row 15 gives Down, while row 14 is still within the tolerance.
    if (row - kHomeRow > 1) {
        code = mousecode::Down;
        got = true;
    } else if (kHomeRow - row > 1) {
        code = mousecode::Up;
        got = true;
    } else if (column - kHomeColumn > MouseSensitivity) {
        code = mousecode::Right;
        got = true;
    } else if (kHomeColumn - column > MouseSensitivity) {
        code = mousecode::Left;
        got = true;
    }
}

// A key from the keyboard; extended keys outside the code table are dropped.
int ReadTranslatedKey() {
    for (;;) {
        platform::KeyStroke key = platform::ReadKeyStroke();
        if (key.ch != 0) return key.ch;
        int code = ExtendedCode(key.scan);
        if (code != 0) return code;
    }
}

}  // namespace

void (*IdleHook)() = DoNothing;
void (*KeyHook)(int& code) = LeaveKey;

void InitVideo() {
    ScreenRows = platform::kScreenRows;
    // Only a colour mode without EGA or VGA asks for the snow check.
    if (platform::BiosVideoMode() == kMonochromeMode) {
        ScreenSegment = 0xB000;
        SnowCheck = false;
    } else {
        ScreenSegment = 0xB800;
        SnowCheck = !platform::BiosEgaOrVgaPresent();
    }
}

void InitMouse() {
    MousePresent = DetectMouse();
    if (MousePresent) MouseSensitivity = 1;
}

// The background fills the high four bits: 15 on 1 gives 0x1F.
std::uint8_t MakeAttr(int fore, int back) { return static_cast<std::uint8_t>(back * 16 + fore); }

Text RepeatChar(int n, char ch) {
    if (n < 0) n = 0;
    if (n > kMaxRepeat) n = kMaxRepeat;
    return Text(static_cast<std::size_t>(n), ch);
}

// The result has exactly width characters, cut or padded at the right: "abc" becomes "ab" for
// width 2 and gains two fill characters for width 5.
Text FitText(std::string_view s, int width, char ch) {
    if (width < 0) width = 0;
    Text fitted(s.substr(0, static_cast<std::size_t>(width)));
    fitted.resize(static_cast<std::size_t>(width), ch);
    return fitted;
}

// The cells go no further than the row's end.
void WriteAt(int x, int y, std::uint8_t attr, std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i)
        platform::PutCell(x + static_cast<int>(i), y, static_cast<std::uint8_t>(s[i]), attr);
}

void ClearArea(int left, int top, int right, int bottom, int fore, int back) {
    // Only the right edge is limited here; the other edges are the caller's duty. Both ends of
    // each range are included.
    if (right > platform::kScreenColumns) right = platform::kScreenColumns;
    std::uint8_t attr = MakeAttr(fore, back);
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column)
            platform::PutCell(column, row, ' ', attr);
}

void DrawBox(int left, int top, int right, int bottom, int fore, int back, int style) {
    BoxChars b = StyleChars(style);
    std::uint8_t attr = MakeAttr(fore, back);
    for (int column = left + 1; column <= right - 1; ++column) {
        platform::PutCell(column, top, b.horizontal, attr);
        platform::PutCell(column, bottom, b.horizontal, attr);
    }
    for (int row = top + 1; row <= bottom - 1; ++row) {
        platform::PutCell(left, row, b.vertical, attr);
        platform::PutCell(right, row, b.vertical, attr);
    }
    platform::PutCell(left, top, b.topLeft, attr);
    platform::PutCell(right, top, b.topRight, attr);
    platform::PutCell(left, bottom, b.bottomLeft, attr);
    platform::PutCell(right, bottom, b.bottomRight, attr);
}

void DrawVLine(int x, int row1, int row2, int fore, int back, int style) {
    std::uint8_t ch = StyleChars(style).vertical, attr = MakeAttr(fore, back);
    // The rows may come in either order, and equal rows draw a single cell.
    int from = row1 < row2 ? row1 : row2, to = row1 < row2 ? row2 : row1;
    for (int row = from; row <= to; ++row) platform::PutCell(x, row, ch, attr);
}

bool DetectMouse() { return platform::MouseReset(); }

void ReadMouse(int& button, int& column, int& row) {
    int buttons = 0, x = 0, y = 0;
    platform::MouseRead(buttons, x, y);
    button = buttons & 3;
    column = x / 8;
    row = y / 8;
}

// Column 40 goes out as pixel 319, which ReadMouse divides back to 39. A resting pointer can thus
// read one cell off home, which PollMouse tolerates as long as MouseSensitivity is at least 1.
void SetPointer(int column, int row) { platform::MouseSetPointer(column * 8 - 1, row * 8 - 1); }

bool ButtonWasPressed(int button) { return platform::MousePressCount(button) > 0; }

int ReadKeyOrMouse() {
    int code = 0;
    bool got = false;
    if (MousePresent) {
        platform::MouseReporting(true);
        SetPointer(kHomeColumn, kHomeRow);
    }
    do {
        // The hook runs at least once per call, even when a key is already waiting.
        IdleHook();
        if (MousePresent) PollMouse(code, got);
    } while (!got && !platform::KeyPressed());
    if (MousePresent) platform::MouseReporting(false);
    // When the mouse delivered a code, a waiting key stays unread for the next call.
    if (!got) code = ReadTranslatedKey();
    // The hook gets the code by reference and so has the last word on what is returned.
    KeyHook(code);
    return code;
}

}  // namespace ui
