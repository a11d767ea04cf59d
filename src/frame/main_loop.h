// The main loop: main screen, menu, and the chosen item's action.
#pragma once

#include <cstdint>

namespace frame {

// The menu and item last chosen, kept between passes.
extern std::int16_t MenuNumber;
extern std::int16_t ItemNumber;
// The main loop's start: the first item of the first menu.
void InitMainLoop();

// Never returns; the program ends inside an action.
[[noreturn]] void MainLoop();
// The empty grey-on-black screen between the menu and an action.
void ClearScreenGrey();
// Draws the StatusLine with the output device and the report period.
void DrawStatusLine();

}  // namespace frame
