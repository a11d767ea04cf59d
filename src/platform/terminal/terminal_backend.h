// The terminal backend (ncursesw): what a user runs.
#pragma once

namespace platform {

// Takes over the terminal and installs the terminal backend. False, with one
// line on stderr and the terminal untouched, when input or output is not a
// terminal or the terminal cannot show colours.
bool StartTerminal();

}  // namespace platform
