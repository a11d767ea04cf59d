#include "platform/terminal/key_decoder.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace platform {

namespace {

constexpr std::uint8_t kEsc = 0x1B;
// The longest sequence read after an ESC; anything longer is no key.
constexpr std::size_t kLongestSequence = 24;

// Where ISO-8859-15 differs from ISO-8859-1.
char32_t Latin9(std::uint8_t byte) {
    switch (byte) {
        case 0xA4: return 0x20AC;  // €
        case 0xA6: return 0x0160;  // Š
        case 0xA8: return 0x0161;  // š
        case 0xB4: return 0x017D;  // Ž
        case 0xB8: return 0x017E;  // ž
        case 0xBC: return 0x0152;  // Œ
        case 0xBD: return 0x0153;  // œ
        case 0xBE: return 0x0178;  // Ÿ
        default: return byte;
    }
}

// The bytes a UTF-8 character with this first byte takes and the range its
// second byte must lie in (which rules out overlong forms and surrogates); 0
// for a byte that starts no character.
struct Utf8Start {
    int length;
    std::uint8_t low, high;
};
Utf8Start Utf8StartOf(std::uint8_t b) {
    if (b < 0x80) return {1, 0, 0};
    if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
    if (b == 0xE0) return {3, 0xA0, 0xBF};
    if (b == 0xED) return {3, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
    if (b == 0xF0) return {4, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
    if (b == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

}  // namespace

Charset CharsetOfCodeset(std::string_view codeset) {
    std::string name;
    for (char c : codeset)
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name == "ISO88591" || name == "LATIN1") return Charset::Latin1;
    if (name == "ISO885915" || name == "LATIN9") return Charset::Latin9;
    return Charset::Utf8;
}

KeyDecoder::KeyDecoder(Charset charset, std::vector<TerminalKey> keys) : charset_(charset) {
    for (TerminalKey& k : keys)
        if (k.bytes.size() >= 2 && static_cast<std::uint8_t>(k.bytes[0]) == kEsc)
            keys_.push_back(std::move(k));
}

void KeyDecoder::Take(std::string_view bytes, InputClock::time_point now) {
    if (bytes.empty()) return;
    ++reads_;
    bytes_ += bytes;
    readOf_.insert(readOf_.end(), bytes.size(), reads_);
    lastRead_ = now;
}

bool KeyDecoder::Next(InputEvent& event, InputClock::time_point now) {
    bool waitedEnough = now - lastRead_ >= kEscDelay;
    while (!bytes_.empty()) {
        Step step = Decode(event, waitedEnough);
        if (step == Step::Event) return true;
        if (step == Step::Wait) return false;
    }
    return false;
}

int KeyDecoder::MillisecondsToDecision(InputClock::time_point now) const {
    if (bytes_.empty()) return -1;
    auto left = std::chrono::ceil<std::chrono::milliseconds>(kEscDelay - (now - lastRead_));
    return std::max(1, static_cast<int>(left.count()));
}

void KeyDecoder::Drop(std::size_t n) {
    bytes_.erase(0, n);
    readOf_.erase(readOf_.begin(), readOf_.begin() + static_cast<long>(n));
}

int KeyDecoder::CharacterAt(std::size_t pos, char32_t& ch) const {
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes_[i]); };
    std::uint8_t first = byte(pos);
    if (charset_ != Charset::Utf8) {
        ch = charset_ == Charset::Latin9 ? Latin9(first) : first;
        return 1;
    }
    Utf8Start start = Utf8StartOf(first);
    if (start.length == 0) return -1;
    if (start.length == 1) {
        ch = first;
        return 1;
    }
    ch = first & (0x7F >> start.length);
    for (int i = 1; i < start.length; ++i) {
        if (pos + static_cast<std::size_t>(i) >= bytes_.size()) return 0;
        std::uint8_t next = byte(pos + static_cast<std::size_t>(i));
        std::uint8_t low = i == 1 ? start.low : 0x80, high = i == 1 ? start.high : 0xBF;
        if (next < low || next > high) return -1;
        ch = (ch << 6) | (next & 0x3F);
    }
    return start.length;
}

KeyDecoder::Step KeyDecoder::Decode(InputEvent& event, bool waitedEnough) {
    if (static_cast<std::uint8_t>(bytes_[0]) == kEsc) return DecodeEscape(event, waitedEnough);
    char32_t ch = 0;
    int length = CharacterAt(0, ch);
    // A byte that starts no character, or a character cut short for good,
    // goes alone: the next byte is decoded afresh.
    if (length == 0 && !waitedEnough) return Step::Wait;
    if (length <= 0) {
        Drop(1);
        return Step::Dropped;
    }
    Drop(static_cast<std::size_t>(length));
    event = {};
    return MapCharacter(ch, event.key) ? Step::Event : Step::Dropped;
}

KeyDecoder::Step KeyDecoder::DecodeEscape(InputEvent& event, bool waitedEnough) {
    if (bytes_.size() == 1) return waitedEnough ? EscKey(event) : Step::Wait;

    // The description's own key strings first, the longest that matches.
    const TerminalKey* match = nullptr;
    bool longerPossible = false;
    for (const TerminalKey& k : keys_) {
        if (bytes_.compare(0, k.bytes.size(), k.bytes) == 0) {
            if (match == nullptr || k.bytes.size() > match->bytes.size()) match = &k;
        } else if (k.bytes.size() > bytes_.size() &&
                   k.bytes.compare(0, bytes_.size(), bytes_) == 0) {
            longerPossible = true;
        }
    }
    if (longerPossible && !waitedEnough) return Step::Wait;
    if (match != nullptr) {
        Drop(match->bytes.size());
        event = {};
        event.key = match->key;
        return match->mapped ? Step::Event : Step::Dropped;
    }

    auto second = static_cast<std::uint8_t>(bytes_[1]);
    if (StartsEscapeSequence(second)) return DecodeSequence(event, waitedEnough);
    // Alt with a key: the terminal sends ESC and the character in one piece.
    if (readOf_[1] == readOf_[0]) {
        char32_t ch = 0;
        int length = CharacterAt(1, ch);
        if (length == 0 && !waitedEnough) return Step::Wait;
        KeyStroke alt;
        if (length > 0 && MapAltCharacter(ch, alt)) {
            Drop(1 + static_cast<std::size_t>(length));
            event = {};
            event.key = alt;
            return Step::Event;
        }
    }
    return EscKey(event);
}

KeyDecoder::Step KeyDecoder::EscKey(InputEvent& event) {
    Drop(1);
    event = {};
    event.key = {27, 0};
    return Step::Event;
}

// A sequence the description does not list: mapped, or dropped whole, never
// typed; a mouse report is read whole.
KeyDecoder::Step KeyDecoder::DecodeSequence(InputEvent& event, bool waitedEnough) {
    std::u32string body;
    std::size_t end = 1;
    while (end < bytes_.size() && body.size() < kLongestSequence && !EscapeSequenceComplete(body)) {
        auto b = static_cast<std::uint8_t>(bytes_[end]);
        // The old mouse report carries its numbers as raw bytes; no other
        // sequence holds a control or a byte outside ASCII.
        bool raw = body.size() >= 2 && body[0] == '[' && body[1] == 'M';
        if (!raw && (b < 0x20 || b >= 0x7F)) break;
        body += static_cast<char32_t>(b);
        ++end;
    }
    if (!EscapeSequenceComplete(body)) {
        bool broken = end < bytes_.size() || body.size() >= kLongestSequence;
        if (!broken && !waitedEnough) return Step::Wait;
        // Esc and then '[' or 'O' typed at once, with nothing after them.
        if (body.size() == 1) return EscKey(event);
        Drop(end);
        return Step::Dropped;
    }
    Drop(end);
    event = {};
    if (IsMouseReport(body))
        return DecodeMouseReport(body, mouse_, event) ? Step::Event : Step::Dropped;
    return MapEscapeSequence(body, event.key) ? Step::Event : Step::Dropped;
}

}  // namespace platform
