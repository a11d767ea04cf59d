#include "platform/terminal_map.h"

#include <charconv>

#include "platform/cp437.h"

namespace platform {

namespace {

struct NamedScan {
    std::string_view name;
    std::uint8_t scan;
};

// Shifted keys give the plain scan code, as on the PC; the keypad's corner
// keys are Home, PgUp, End and PgDn without Num Lock.
constexpr NamedScan kNamedScans[] = {
    {"KEY_UP", scan::Up},          {"KEY_DOWN", scan::Down},       {"KEY_LEFT", scan::Left},
    {"KEY_RIGHT", scan::Right},    {"KEY_HOME", scan::Home},       {"KEY_END", scan::End},
    {"KEY_PPAGE", scan::PgUp},     {"KEY_NPAGE", scan::PgDn},      {"KEY_IC", scan::Ins},
    {"KEY_DC", scan::Del},         {"KEY_BTAB", scan::ShiftTab},   {"KEY_SR", scan::Up},
    {"KEY_SF", scan::Down},        {"KEY_SLEFT", scan::Left},      {"KEY_SRIGHT", scan::Right},
    {"KEY_SHOME", scan::Home},     {"KEY_SEND", scan::End},        {"KEY_SPREVIOUS", scan::PgUp},
    {"KEY_SNEXT", scan::PgDn},     {"KEY_SIC", scan::Ins},         {"KEY_SDC", scan::Del},
    {"KEY_FIND", scan::Home},      {"KEY_SELECT", scan::End},      {"KEY_A1", scan::Home},
    {"KEY_A3", scan::PgUp},        {"KEY_C1", scan::End},          {"KEY_C3", scan::PgDn},
    // With Ctrl (the terminal's modifier 5).
    {"kLFT5", 0x73},               {"kRIT5", 0x74},                {"kEND5", 0x75},
    {"kNXT5", 0x76},               {"kHOM5", 0x77},                {"kPRV5", 0x84},
    {"kUP5", 0x8D},                {"kDN5", 0x91},                 {"kIC5", 0x92},
    {"kDC5", 0x93},
};

// F1..F12 alone, with Shift (terminal F13..F24), with Ctrl (F25..F36) and
// with Alt (F49..F60); the PC numbers F11 and F12 apart from F1..F10.
constexpr struct {
    int first;  // terminal number of this group's F1
    std::uint8_t f1, f11;
} kFunctionGroups[] = {{1, scan::F1, scan::F11}, {13, 0x54, 0x87}, {25, 0x5E, 0x89}, {49, 0x68, 0x8B}};

bool MapFunctionNumber(int n, KeyStroke& key) {
    for (const auto& g : kFunctionGroups) {
        int i = n - g.first;  // 0 for F1
        if (i < 0 || i > 11) continue;
        key = {0, static_cast<std::uint8_t>(i < 10 ? g.f1 + i : g.f11 + (i - 10))};
        return true;
    }
    return false;
}

}  // namespace

bool MapCharacter(char32_t ch, KeyStroke& key) {
    if (ch == 0) return false;
    if (ch == '\n' || ch == '\r') {
        key = {13, 0};
        return true;
    }
    if (ch == 0x7F || ch == 8) {
        key = {8, 0};
        return true;
    }
    int byte = UnicodeToCp437(ch);
    if (byte <= 0) return false;
    key = {static_cast<std::uint8_t>(byte), 0};
    return true;
}

bool MapKeyName(std::string_view name, KeyStroke& key) {
    if (name == "KEY_ENTER") {
        key = {13, 0};
        return true;
    }
    if (name == "KEY_BACKSPACE") {
        key = {8, 0};
        return true;
    }
    for (const auto& k : kNamedScans)
        if (name == k.name) {
            key = {0, k.scan};
            return true;
        }
    constexpr std::string_view prefix = "KEY_F(";
    if (name.size() > prefix.size() + 1 && name.substr(0, prefix.size()) == prefix && name.back() == ')') {
        std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - 1);
        int n = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        if (error == std::errc() && end == digits.data() + digits.size()) return MapFunctionNumber(n, key);
    }
    return false;
}

int ForegroundColours(int colours, int pairs) {
    return colours >= 16 && pairs >= PairsNeeded(16) ? 16 : 8;
}

namespace {
// PC colour order (blue 1, red 4) against the terminal's (red 1, blue 4):
// bits 0 and 2 swap.
constexpr int kPcToTerminal[8] = {0, 4, 2, 6, 1, 5, 3, 7};
}  // namespace

// Pair numbers run background-major; the foreground is xor'ed with 7 so that
// light grey on black, the screen's everyday colour, lands on the fixed pair 0.
TerminalStyle StyleOf(std::uint8_t attr, int foregrounds) {
    int fore = attr & 0x0F;
    int back = (attr >> 4) & 0x07;
    bool bold = false;
    if (foregrounds < 16) {
        bold = fore >= 8;
        fore &= 7;
    }
    return {back * foregrounds + (fore ^ 7), bold, (attr & 0x80) != 0};
}

PairColours ColoursOfPair(int pair, int foregrounds) {
    int fore = (pair % foregrounds) ^ 7;
    int back = pair / foregrounds;
    return {kPcToTerminal[fore & 7] + (fore & 8), kPcToTerminal[back & 7]};
}

int PairsNeeded(int foregrounds) { return foregrounds * 8; }

}  // namespace platform
