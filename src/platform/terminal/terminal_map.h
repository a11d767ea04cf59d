// How the terminal backend translates between the PC and a terminal: keys
// that the terminal delivers become PC key strokes, PC attributes become
// terminal colours. Plain functions, so that the tables can be checked
// without a terminal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/terminal/backend.h"
#include "platform/terminal/keyboard.h"

namespace platform {

// A character the terminal delivered (already decoded from UTF-8). Controls
// keep their PC codes (Enter 13 for CR and LF, Backspace 8 for DEL and BS);
// other characters become their code page 437 byte. False for characters
// that no PC key produces (NUL, characters missing in code page 437).
bool MapCharacter(char32_t ch, KeyStroke& key);

// A function key by its terminal name ("KEY_UP", "KEY_F(11)", "kLFT5" for
// Ctrl-Left); false for keys the PC keyboard has no stroke for.
bool MapKeyName(std::string_view name, KeyStroke& key);

// A character that came right after ESC, as the terminal sends Alt with it:
// a letter, a digit, '-' or '=' gives the PC's Alt key (Alt-A is scan code
// 0x1E); false for characters the PC has no Alt key for.
bool MapAltCharacter(char32_t ch, KeyStroke& key);

// Escape sequences the terminal's key table does not know, given by the
// characters after ESC: the xterm, rxvt and console forms of the cursor and
// function keys with their modifiers, the numeric keypad, and mouse reports.
// Such a sequence must never reach the program as Esc and typed characters.
//
// Whether a character after ESC starts such a sequence; otherwise the ESC was
// the Esc key, or Alt with that character (MapAltCharacter).
bool StartsEscapeSequence(char32_t first);
// Whether the characters after ESC make a whole sequence.
bool EscapeSequenceComplete(std::u32string_view body);
// The PC stroke of a whole sequence; false for sequences without one, which
// are dropped.
bool MapEscapeSequence(std::u32string_view body, KeyStroke& key);

// A mouse report, given by the characters after ESC: xterm's "[M" with three
// bytes (button, column, row, each plus 32) or the SGR form "[<b;x;yM" (press
// or motion) and "[<b;x;ym" (release). Button bits: 0..2 left, middle,
// right, 3 no button (the old form's release); +32 motion; +64 wheel.
bool IsMouseReport(std::u32string_view body);
// The pointer as the reports left it.
struct MouseTracking {
    int column = -1, row = -1;  // cell of the previous report, -1 before the first
    int held = 0;               // buttons held: bit 0 left, bit 1 right
};
// A whole report becomes a mouse event: motion in cells since the previous
// report, the buttons held after it, a wheel step. False for a malformed one.
bool DecodeMouseReport(std::u32string_view body, MouseTracking& tracking, InputEvent& event);

// TERM's value as a message shows it: at most a few dozen characters, cut
// with "...", every byte outside printable ASCII as '?'.
std::string TermForMessage(std::string_view term);

// The terminal colour set in use: 16 foreground colours (bright ones as
// colours 8..15) or 8 with bold for bright.
int ForegroundColours(int colours, int pairs);

// How one PC attribute byte appears on the terminal.
struct TerminalStyle {
    int pair;                // colour pair; pair 0 is the terminal's fixed light grey on black
    bool bold;               // bright foreground when only 8 colours exist, or intensity
    bool blink;              // attribute bit 7
    bool reverse = false;    // monochrome: black on light
    bool underline = false;  // monochrome: foreground 1 on black
    bool hidden = false;     // monochrome: foreground and background alike
};
TerminalStyle StyleOf(std::uint8_t attr, int foregrounds);
// On a terminal without colours, as a monochrome adapter shows the byte.
TerminalStyle MonochromeStyleOf(std::uint8_t attr);

// The terminal colour numbers (curses order) that a pair stands for.
struct PairColours {
    int foreground, background;
};
PairColours ColoursOfPair(int pair, int foregrounds);
// Number of pairs StyleOf can use, pair 0 included.
int PairsNeeded(int foregrounds);

}  // namespace platform
