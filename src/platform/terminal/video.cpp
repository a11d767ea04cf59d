/*
 * Holds the emulated screen and cursor as plain memory that these functions change without drawing
 * anything; showing it is the backend's work.
 */
#include "platform/terminal/video.h"

#include "platform/terminal/backend.h"

namespace platform {

Cell VideoMemory[kScreenRows][kScreenColumns];
CursorState Cursor;

namespace {
constexpr std::uint16_t kStartCursorShape = 0x0607;  // underline cursor of a colour adapter
constexpr int kColourMode = 3, kMonochromeMode = 7;
}  // namespace

void BiosSetCursorShape(std::uint8_t startLine, std::uint8_t endLine) {
    Cursor.startLine = startLine;
    Cursor.endLine = endLine;
}

std::uint16_t BiosStartCursorShape() { return kStartCursorShape; }

int BiosVideoMode() { return ActiveBackend().ShowsColours() ? kColourMode : kMonochromeMode; }

void BiosWriteCharAttr(std::uint8_t ch, std::uint8_t attr, int count) {
    // Linear cell index from the 1-based cursor: row 2, column 1 gives 80, split below into
    // [1][0].
    int index = (Cursor.row - 1) * kScreenColumns + (Cursor.column - 1);
    // Copies beyond the last cell, index 1999, are dropped; nothing scrolls.
    for (int i = 0; i < count && index < kScreenRows * kScreenColumns; ++i, ++index)
        VideoMemory[index / kScreenColumns][index % kScreenColumns] = {ch, attr};
}

bool BiosEgaOrVgaPresent() { return true; }

void PutCell(int column, int row, std::uint8_t ch, std::uint8_t attr) {
    if (column >= 1 && column <= kScreenColumns && row >= 1 && row <= kScreenRows)
        VideoMemory[row - 1][column - 1] = {ch, attr};
}

}  // namespace platform
