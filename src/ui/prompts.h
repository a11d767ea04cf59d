// The small waits every dialog shares: the J/N question and the "Taste ..."
// wait. Each takes whole key strokes, so an extended key never leaves its
// scan code for the next reader.
#pragma once

namespace ui {

// Waits for "J" or "N" in either case, ignoring every other key; true for "J".
bool ReadYesNo();
// Waits for any key, an extended one included.
void WaitForAnyKey();

}  // namespace ui
