// Keys as the PC keyboard delivers them: a character, or 0 followed by the
// scan code of an extended key on the next read.
#pragma once

#include <cstdint>

namespace platform {

// Scan codes of the extended keys the program uses.
namespace scan {
constexpr std::uint8_t F1 = 0x3B, F2 = 0x3C, F3 = 0x3D, F4 = 0x3E, F5 = 0x3F, F6 = 0x40, F7 = 0x41,
                       F8 = 0x42, F9 = 0x43, F10 = 0x44, F11 = 0x85, F12 = 0x86;
constexpr std::uint8_t Home = 0x47, Up = 0x48, PgUp = 0x49, Left = 0x4B, Right = 0x4D, End = 0x4F,
                       Down = 0x50, PgDn = 0x51, Ins = 0x52, Del = 0x53;
constexpr std::uint8_t ShiftTab = 0x0F;
}  // namespace scan

// One key stroke: ch != 0 is a normal character (code page 437); ch == 0 is
// an extended key with its scan code.
struct KeyStroke {
    std::uint8_t ch = 0;
    std::uint8_t scan = 0;
};

// Waits for a key and returns its character; for an extended key 0, and the
// next call returns the scan code. Shows the screen before it waits.
std::uint8_t ReadKey();
// Waits for a key and returns the whole stroke, an extended key with its
// scan code, so that no half of it reaches the next reader.
KeyStroke ReadKeyStroke();
// True when a key is waiting (a pending scan code counts). When none is, it
// first waits for the next input: a key, or a mouse report.
bool KeyPressed();
// Drops every key that is waiting.
void DiscardKeys();

}  // namespace platform
