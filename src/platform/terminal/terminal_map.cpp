#include "platform/terminal/terminal_map.h"

#include <charconv>

#include "platform/cp437.h"

namespace platform {

namespace {

// A cursor key alone, with Ctrl and with Alt (Shift gives the plain key).
struct CursorKey {
    std::uint8_t plain, ctrl, alt;
};
constexpr CursorKey kUpKey{scan::Up, 0x8D, 0x98}, kDownKey{scan::Down, 0x91, 0xA0},
    kLeftKey{scan::Left, 0x73, 0x9B}, kRightKey{scan::Right, 0x74, 0x9D},
    kHomeKey{scan::Home, 0x77, 0x97}, kEndKey{scan::End, 0x75, 0x9F},
    kPgUpKey{scan::PgUp, 0x84, 0x99}, kPgDnKey{scan::PgDn, 0x76, 0xA1},
    kInsKey{scan::Ins, 0x92, 0xA2}, kDelKey{scan::Del, 0x93, 0xA3};

// Modifier bits of the xterm parameter (value - 1).
constexpr int kShift = 1, kAlt = 2, kCtrl = 4;

bool CursorStroke(const CursorKey& k, int modifiers, KeyStroke& key) {
    key = {0, (modifiers & kCtrl) != 0 ? k.ctrl : (modifiers & kAlt) != 0 ? k.alt : k.plain};
    return true;
}

// The terminal's names of the cursor keys with a modifier ("kLFT5" is
// Ctrl-Left): the key's part, then the xterm modifier number 2..8.
constexpr struct {
    std::string_view name;
    CursorKey key;
} kModifiedCursorKeys[] = {
    {"kUP", kUpKey},    {"kDN", kDownKey}, {"kLFT", kLeftKey}, {"kRIT", kRightKey},
    {"kHOM", kHomeKey}, {"kEND", kEndKey}, {"kPRV", kPgUpKey}, {"kNXT", kPgDnKey},
    {"kIC", kInsKey},   {"kDC", kDelKey},
};

struct NamedScan {
    std::string_view name;
    std::uint8_t scan;
};

// Shifted keys give the plain scan code, as on the PC; the keypad's corner
// keys are Home, PgUp, End and PgDn without Num Lock.
constexpr NamedScan kNamedScans[] = {
    {"KEY_UP", scan::Up},       {"KEY_DOWN", scan::Down},     {"KEY_LEFT", scan::Left},
    {"KEY_RIGHT", scan::Right}, {"KEY_HOME", scan::Home},     {"KEY_END", scan::End},
    {"KEY_PPAGE", scan::PgUp},  {"KEY_NPAGE", scan::PgDn},    {"KEY_IC", scan::Ins},
    {"KEY_DC", scan::Del},      {"KEY_BTAB", scan::ShiftTab}, {"KEY_SR", scan::Up},
    {"KEY_SF", scan::Down},     {"KEY_SLEFT", scan::Left},    {"KEY_SRIGHT", scan::Right},
    {"KEY_SHOME", scan::Home},  {"KEY_SEND", scan::End},      {"KEY_SPREVIOUS", scan::PgUp},
    {"KEY_SNEXT", scan::PgDn},  {"KEY_SIC", scan::Ins},       {"KEY_SDC", scan::Del},
    {"KEY_FIND", scan::Home},   {"KEY_SELECT", scan::End},    {"KEY_A1", scan::Home},
    {"KEY_A3", scan::PgUp},     {"KEY_C1", scan::End},        {"KEY_C3", scan::PgDn},
};

// F1..F12 alone, with Shift (terminal F13..F24), with Ctrl (F25..F36) and
// with Alt (F49..F60); the PC numbers F11 and F12 apart from F1..F10.
constexpr struct {
    int first;  // terminal number of this group's F1
    std::uint8_t f1, f11;
} kFunctionGroups[] = {
    {1, scan::F1, scan::F11}, {13, 0x54, 0x87}, {25, 0x5E, 0x89}, {49, 0x68, 0x8B}};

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
    for (const auto& k : kModifiedCursorKeys)
        if (name.size() == k.name.size() + 1 && name.substr(0, k.name.size()) == k.name &&
            name.back() >= '2' && name.back() <= '8')
            return CursorStroke(k.key, name.back() - '1', key);
    constexpr std::string_view prefix = "KEY_F(";
    if (name.size() > prefix.size() + 1 && name.substr(0, prefix.size()) == prefix &&
        name.back() == ')') {
        std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - 1);
        int n = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        if (error == std::errc() && end == digits.data() + digits.size())
            return MapFunctionNumber(n, key);
    }
    return false;
}

bool MapAltCharacter(char32_t ch, KeyStroke& key) {
    // The rows of the PC keyboard with the scan code of their first key.
    constexpr struct {
        std::string_view keys;
        std::uint8_t first;
    } kRows[] = {
        {"qwertyuiop", 0x10}, {"asdfghjkl", 0x1E}, {"zxcvbnm", 0x2C}, {"1234567890-=", 0x78}};
    if (ch >= 'A' && ch <= 'Z') ch += 'a' - 'A';
    for (const auto& row : kRows)
        for (std::size_t i = 0; i < row.keys.size(); ++i)
            if (ch == static_cast<unsigned char>(row.keys[i])) {
                key = {0, static_cast<std::uint8_t>(row.first + i)};
                return true;
            }
    return false;
}

namespace {

// F1..F12 with modifiers, through the terminal numbers of the shifted groups.
bool FunctionStroke(int n, int modifiers, KeyStroke& key) {
    int group = (modifiers & kCtrl) != 0    ? 24
                : (modifiers & kAlt) != 0   ? 48
                : (modifiers & kShift) != 0 ? 12
                                            : 0;
    return n >= 1 && n <= 12 && MapFunctionNumber(n + group, key);
}

// Final characters shared by the CSI and SS3 forms.
bool FinalStroke(char32_t final, int modifiers, KeyStroke& key) {
    switch (final) {
        case 'A': return CursorStroke(kUpKey, modifiers, key);
        case 'B': return CursorStroke(kDownKey, modifiers, key);
        case 'C': return CursorStroke(kRightKey, modifiers, key);
        case 'D': return CursorStroke(kLeftKey, modifiers, key);
        case 'H': return CursorStroke(kHomeKey, modifiers, key);
        case 'F': return CursorStroke(kEndKey, modifiers, key);
        case 'P':
        case 'Q':
        case 'R':
        case 'S': return FunctionStroke(static_cast<int>(final - 'P') + 1, modifiers, key);
        default: return false;
    }
}

// The numeric keypad in application mode (SS3 j..y) and rxvt's Ctrl arrows (SS3 a..d).
bool KeypadStroke(char32_t final, KeyStroke& key) {
    constexpr std::string_view kKeypad = "*+,-./0123456789";  // j..y
    if (final >= 'j' && final <= 'y') {
        key = {static_cast<std::uint8_t>(kKeypad[final - 'j']), 0};
        return true;
    }
    if (final == 'M') {
        key = {13, 0};
        return true;
    }
    if (final >= 'a' && final <= 'd') return FinalStroke(final - 'a' + 'A', kCtrl, key);
    return false;
}

// "CSI n ~" and rxvt's "CSI n ^" (Ctrl), "CSI n $" (Shift), "CSI n @" (both).
bool TildeStroke(int n, int modifiers, KeyStroke& key) {
    switch (n) {
        case 1:
        case 7: return CursorStroke(kHomeKey, modifiers, key);
        case 2: return CursorStroke(kInsKey, modifiers, key);
        case 3: return CursorStroke(kDelKey, modifiers, key);
        case 4:
        case 8: return CursorStroke(kEndKey, modifiers, key);
        case 5: return CursorStroke(kPgUpKey, modifiers, key);
        case 6: return CursorStroke(kPgDnKey, modifiers, key);
        default: break;
    }
    constexpr int kFunctionCodes[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
    for (int i = 0; i < 12; ++i)
        if (kFunctionCodes[i] == n) return FunctionStroke(i + 1, modifiers, key);
    return false;
}

constexpr bool IsFinal(char32_t ch) { return ch >= 0x40 && ch <= 0x7E; }

}  // namespace

bool StartsEscapeSequence(char32_t first) { return first == '[' || first == 'O'; }

bool EscapeSequenceComplete(std::u32string_view body) {
    if (body.size() < 2) return false;
    // The console's F1..F5 ("[[A"), and an old-style mouse report with three bytes after "[M".
    if (body[0] == '[' && body[1] == '[') return body.size() >= 3;
    if (body[0] == '[' && body[1] == 'M') return body.size() >= 5;
    return IsFinal(body.back());
}

bool MapEscapeSequence(std::u32string_view body, KeyStroke& key) {
    if (!EscapeSequenceComplete(body)) return false;
    char32_t final = body.back();
    if (body[0] == '[' && body[1] == '[') {
        return body.size() == 3 && final >= 'A' && final <= 'E' &&
               FunctionStroke(static_cast<int>(final - 'A') + 1, 0, key);
    }
    // Numbers separated by ';' between the introducer and the final character.
    int params[2] = {0, 0};
    int count = 0;
    for (std::size_t i = 1; i + 1 < body.size(); ++i) {
        char32_t ch = body[i];
        if (ch == ';') {
            if (++count > 1) return false;
        } else if (ch >= '0' && ch <= '9') {
            params[count] = params[count] * 10 + static_cast<int>(ch - '0');
            if (params[count] > 999) return false;
        } else {
            return false;  // private forms such as mouse reports
        }
    }
    bool any = body.size() > 2;
    // SS3 may carry the modifier as its only number ("O2P").
    int modifierParam = body[0] == 'O' ? params[0] : count == 1 ? params[1] : 0;
    int modifiers = modifierParam > 1 ? modifierParam - 1 : 0;
    if (body[0] == 'O')
        return (!any && KeypadStroke(final, key)) || FinalStroke(final, modifiers, key);
    switch (final) {
        case 'Z': key = {0, scan::ShiftTab}; return true;
        case '~': return TildeStroke(params[0], modifiers, key);
        case '^': return TildeStroke(params[0], kCtrl, key);
        case '$': return TildeStroke(params[0], kShift, key);
        case '@': return any && TildeStroke(params[0], kCtrl | kShift, key);
        case 'a':
        case 'b':
        case 'c':
        case 'd': return !any && FinalStroke(final - 'a' + 'A', kShift, key);
        default: return FinalStroke(final, modifiers, key);
    }
}

bool IsMouseReport(std::u32string_view body) {
    return body.size() >= 2 && body[0] == '[' && (body[1] == 'M' || body[1] == '<');
}

namespace {

// The numbers of an SGR report "[<b;x;y" before its final character.
bool SgrNumbers(std::u32string_view digits, int (&numbers)[3]) {
    int count = 0;
    numbers[0] = numbers[1] = numbers[2] = 0;
    bool any = false;
    for (char32_t ch : digits) {
        if (ch == ';') {
            if (!any || ++count > 2) return false;
            any = false;
        } else if (ch >= '0' && ch <= '9') {
            numbers[count] = numbers[count] * 10 + static_cast<int>(ch - '0');
            if (numbers[count] > 9999) return false;
            any = true;
        } else {
            return false;
        }
    }
    return any && count == 2;
}

}  // namespace

bool DecodeMouseReport(std::u32string_view body, MouseTracking& tracking, InputEvent& event) {
    if (!IsMouseReport(body)) return false;
    int code = 0, column = 0, row = 0;
    bool release = false;
    if (body[1] == 'M') {
        if (body.size() != 5) return false;
        code = static_cast<int>(body[2]) - 32;
        column = static_cast<int>(body[3]) - 32;
        row = static_cast<int>(body[4]) - 32;
        release = (code & 3) == 3 && (code & 64) == 0;
    } else {
        int numbers[3];
        if (body.size() < 3 || (body.back() != 'M' && body.back() != 'm') ||
            !SgrNumbers(body.substr(2, body.size() - 3), numbers))
            return false;
        code = numbers[0];
        column = numbers[1];
        row = numbers[2];
        release = body.back() == 'm';
    }
    if (code < 0 || column < 1 || row < 1) return false;
    event = {};
    event.kind = InputEvent::Kind::Mouse;
    if (tracking.column >= 0) {
        event.dx = column - tracking.column;
        event.dy = row - tracking.row;
    }
    tracking.column = column;
    tracking.row = row;
    int button = code & 3;
    if ((code & 64) != 0) {
        // Wheel steps (64 up, 65 down); the other codes of this group are extra buttons.
        if (button == 0) event.wheel = -1;
        if (button == 1) event.wheel = 1;
    } else if ((code & 32) != 0) {
        // Motion without a button: whatever release went unreported, none is held.
        if (button == 3) tracking.held = 0;
    } else {
        // Left is bit 0 and right bit 1; the old form's release lets go of all.
        int bit = button == 0 ? 1 : button == 2 ? 2 : 0;
        if (release)
            tracking.held &= button == 3 ? 0 : ~bit;
        else
            tracking.held |= bit;
    }
    event.buttons = tracking.held;
    return true;
}

std::string TermForMessage(std::string_view term) {
    constexpr std::size_t kShown = 24;
    std::string shown;
    for (char c : term.substr(0, kShown)) shown += c >= 0x20 && c < 0x7F ? c : '?';
    if (term.size() > kShown) shown += "...";
    return shown;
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

TerminalStyle MonochromeStyleOf(std::uint8_t attr) {
    int fore = attr & 0x07, back = (attr >> 4) & 0x07;
    TerminalStyle style{0, (attr & 0x08) != 0, (attr & 0x80) != 0};
    if (back == 7 && fore != 7) {
        style.reverse = true;
        style.bold = false;
    } else if (fore == back) {
        style.hidden = true;
    } else if (fore == 1 && back == 0) {
        style.underline = true;
    }
    return style;
}

PairColours ColoursOfPair(int pair, int foregrounds) {
    int fore = (pair % foregrounds) ^ 7;
    int back = pair / foregrounds;
    return {kPcToTerminal[fore & 7] + (fore & 8), kPcToTerminal[back & 7]};
}

int PairsNeeded(int foregrounds) { return foregrounds * 8; }

}  // namespace platform
