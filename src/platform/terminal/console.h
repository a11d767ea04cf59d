// The console: an output window on video memory with a current attribute and
// a cursor, text writes that wrap and scroll, and line input with echo.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/text.h"

namespace platform {

// The output window, 1-based inclusive screen corners.
struct OutputWindow {
    int left = 1, top = 1, right = 80, bottom = 25;
};
extern OutputWindow Window;
// The attribute of every cell written through the console.
extern std::uint8_t TextAttr;

// Makes (left, top)-(right, bottom) the output window and homes the cursor;
// an invalid rectangle is ignored.
void SetWindow(int left, int top, int right, int bottom);
// Text colour 0..15 (16 and more add blink) and background colour (modulo 8).
void TextColor(int colour);
void TextBackground(int colour);
// Cursor position relative to the output window; out-of-window requests are ignored.
void GotoXY(int x, int y);
int WhereX();
int WhereY();
// Fills the window with blanks in TextAttr and homes the cursor.
void ClrScr();
// Blanks from the cursor to the window's right edge.
void ClrEol();
// Writes text at the cursor: 7 rings the bell, 8 moves back, 10 goes down a
// line, 13 to column 1; every other byte is a glyph. Wraps at the right edge
// and scrolls the window at its bottom.
void Write(std::string_view text);
void WriteLn(std::string_view text = {});
// Writes text at the cursor with every byte as its glyph, the control bytes
// too: the form for texts read from the files, whose bytes must never move
// the cursor or ring.
void WriteGlyphs(std::string_view text);
void WriteChar(char ch);
// A whole number, right-aligned with blanks to width.
void WriteInt(long value, int width = 0);
// Reads a line with echo, ended by Enter; Backspace edits. At most maxLength
// characters are taken; the Enter itself moves to the next line.
Text ReadLine(int maxLength = 255);
// Waits ms milliseconds (the screen is shown first).
void Delay(int ms);
// The Ctrl-Break check; the program switches it off, keys are never signals anyway.
void SetCtrlBreakCheck(bool on);

}  // namespace platform
