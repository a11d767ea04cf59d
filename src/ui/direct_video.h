// Direct video writes, boxes and the key reader that merges keyboard and
// mouse, under the list box.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace ui {

extern std::uint16_t ScreenSegment;  // 0xB800 colour, 0xB000 monochrome mode 7
extern bool SnowCheck;
extern int ScreenRows;
extern bool MousePresent;
extern int MouseSensitivity;

// Routines called by ReadKeyOrMouse; both do nothing unless replaced.
extern void (*IdleHook)();
extern void (*KeyHook)(int& code);

// Key codes of ReadKeyOrMouse beyond the plain characters.
namespace mousecode {
constexpr int Up = 0x80, Down = 0x81, Left = 0x82, Right = 0x83, RightButton = 0x84,
              LeftButton = 0x85;
}

void InitVideo();
void InitMouse();
std::uint8_t MakeAttr(int fore, int back);
Text RepeatChar(int n, char ch);
Text FitText(std::string_view s, int width, char ch);
void WriteAt(int x, int y, std::uint8_t attr, std::string_view s);
void ClearArea(int left, int top, int right, int bottom, int fore, int back);
void DrawBox(int left, int top, int right, int bottom, int fore, int back, int style);
void DrawVLine(int x, int row1, int row2, int fore, int back, int style);
int ReadKeyOrMouse();

bool DetectMouse();
void ReadMouse(int& button, int& column, int& row);
void SetPointer(int column, int row);
bool ButtonWasPressed(int button);

}  // namespace ui
