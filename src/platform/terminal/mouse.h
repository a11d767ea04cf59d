// The mouse service (33h), realised on terminal mouse reports: the pointer is
// a virtual position in pixels that terminal motion moves relatively, so that
// the program's "pointer moved" logic works on any terminal.
#pragma once

namespace platform {

// Function 0: reset; true when a mouse is there.
bool MouseReset();
// Function 3: buttons (bit 0 left, bit 1 right) and pointer position in pixels.
void MouseRead(int& buttons, int& x, int& y);
// Function 4: puts the pointer at a pixel position.
void MouseSetPointer(int x, int y);
// Function 5: press count of button b (0 left, 1 right) since the last call.
int MousePressCount(int button);
// Terminal mouse reports are asked for only while the list box reads the mouse.
void MouseReporting(bool on);

}  // namespace platform
