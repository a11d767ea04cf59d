// The bytes a terminal sends, turned into input events: characters in the
// terminal's character set, the key strings of its description, the escape
// sequences of other terminals, Alt keys and mouse reports. Plain code with
// the time passed in, so that every rule can be checked without a terminal.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/backend.h"
#include "platform/terminal/terminal_map.h"

namespace platform {

// The character sets a terminal may send in: what the user's locale names.
enum class Charset { Utf8, Latin1, Latin9 };
// The set of a locale's codeset name ("UTF-8", "ISO-8859-15"); anything
// else is taken as UTF-8, which plain ASCII is part of.
Charset CharsetOfCodeset(std::string_view codeset);

// One key string of the terminal's description and what it stands for;
// mapped false for keys the PC has no stroke for, which are dropped whole.
struct TerminalKey {
    std::string bytes;
    bool mapped = false;
    KeyStroke key;
};

using InputClock = std::chrono::steady_clock;

// How long an ESC, a key string or a character cut short waits for the
// bytes that would complete it; a terminal sends a key in one piece.
constexpr std::chrono::milliseconds kEscDelay{25};

class KeyDecoder {
  public:
    KeyDecoder(Charset charset, std::vector<TerminalKey> keys);

    // The bytes of one read from the terminal, which came at now.
    void Take(std::string_view bytes, InputClock::time_point now);
    // The next whole event; false when no bytes wait or those that wait may
    // still be completed by the next read.
    bool Next(InputEvent& event, InputClock::time_point now);
    // Milliseconds until the bytes that wait are decided without more, at
    // least 1; -1 when none wait.
    int MillisecondsToDecision(InputClock::time_point now) const;
    // The buttons the mouse reports left held (bit 0 left, bit 1 right).
    int ButtonsHeld() const { return mouse_.held; }

  private:
    enum class Step { Event, Dropped, Wait };
    Step Decode(InputEvent& event, bool waitedEnough);
    Step DecodeEscape(InputEvent& event, bool waitedEnough);
    Step DecodeSequence(InputEvent& event, bool waitedEnough);
    // Takes the ESC alone as the Esc key.
    Step EscKey(InputEvent& event);
    // The character at pos: its length in bytes, 0 when cut short, -1 when
    // the byte at pos starts no character.
    int CharacterAt(std::size_t pos, char32_t& ch) const;
    void Drop(std::size_t n);

    Charset charset_;
    std::vector<TerminalKey> keys_;      // the description's strings that start with ESC
    std::string bytes_;                  // read and not yet decoded
    std::vector<std::uint32_t> readOf_;  // for each of bytes_, the number of its read
    std::uint32_t reads_ = 0;            // reads taken so far
    InputClock::time_point lastRead_{};  // when the last bytes came
    MouseTracking mouse_;                // the pointer as the reports left it
};

}  // namespace platform
