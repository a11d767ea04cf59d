// The PC's text video memory and the video BIOS services on it.
#pragma once

#include <cstdint>

namespace platform {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;

// One screen cell as video memory holds it: character, then attribute.
struct Cell {
    std::uint8_t ch;
    std::uint8_t attr;
};

// Video memory: row-major, VideoMemory[row - 1][column - 1] for the 1-based
// positions the program uses. Every module writes it directly; the backend
// shows it on the terminal whenever the program waits.
extern Cell VideoMemory[kScreenRows][kScreenColumns];
// Writes one cell at a 1-based position; a position off the screen is ignored.
void PutCell(int column, int row, std::uint8_t ch, std::uint8_t attr);

// The hardware cursor: 1-based absolute position, and the shape as the BIOS
// keeps it (start line with bit 5 set means hidden).
struct CursorState {
    int column = 1;
    int row = 1;
    std::uint8_t startLine = 6;
    std::uint8_t endLine = 7;
};
extern CursorState Cursor;

// Service 10h, function 1: the cursor shape.
void BiosSetCursorShape(std::uint8_t startLine, std::uint8_t endLine);
// The cursor shape word that the BIOS data area holds at start (0040h:0060h).
std::uint16_t BiosStartCursorShape();
// Service 10h, function 0Fh: the video mode, 3 (80 x 25 colour) or, on a
// display without colours, 7 (monochrome).
int BiosVideoMode();
// Service 10h, function 09h: count copies of ch in attr from the cursor on,
// wrapping at the row ends, without moving the cursor.
void BiosWriteCharAttr(std::uint8_t ch, std::uint8_t attr, int count);
// EGA or VGA present: always, so no snow check is ever needed.
bool BiosEgaOrVgaPresent();

}  // namespace platform
