#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using platform::Charset;
using platform::InputEvent;
using platform::KeyDecoder;
using platform::TerminalKey;
using Clock = platform::InputClock;

// What the decoder gave, as text: a printable character as itself, another
// character as <hex>, an extended key as [hex], a mouse report as M with
// the buttons held after it.
std::string Describe(const InputEvent& e) {
    char text[16];
    if (e.kind == InputEvent::Kind::Mouse)
        std::snprintf(text, sizeof text, "M%d", e.buttons);
    else if (e.key.ch == 0)
        std::snprintf(text, sizeof text, "[%02x]", e.key.scan);
    else if (e.key.ch >= 0x20 && e.key.ch < 0x7F)
        std::snprintf(text, sizeof text, "%c", e.key.ch);
    else
        std::snprintf(text, sizeof text, "<%02x>", e.key.ch);
    return text;
}

// A read at a time (ms from the start); bytes nullptr only looks, as the
// backend does when the Esc delay is over. A last look comes a second later.
struct Read {
    int ms;
    const char* bytes;
};

std::string Decode(const std::vector<Read>& reads, Charset charset = Charset::Utf8,
                   std::vector<TerminalKey> keys = {}) {
    KeyDecoder decoder(charset, std::move(keys));
    const Clock::time_point start{};
    std::string out;
    auto look = [&](Clock::time_point now) {
        for (InputEvent e; decoder.Next(e, now);) out += Describe(e);
    };
    int last = 0;
    for (const Read& r : reads) {
        auto now = start + std::chrono::milliseconds(r.ms);
        if (r.bytes != nullptr) decoder.Take(r.bytes, now);
        look(now);
        last = r.ms;
    }
    look(start + std::chrono::milliseconds(last + 1000));
    return out;
}

// Each case is one read; what it gives once nothing more comes.
TEST(KeyDecoder, BytesBecomeKeysByTheTerminalsCharacterSet) {
    const struct {
        const char* what;
        Charset charset;
        const char* bytes;
        const char* keys;
    } cases[] = {
        {"ASCII", Charset::Utf8, "ab1", "ab1"},
        {"UTF-8 umlauts", Charset::Utf8, "\xC3\xA4\xC3\xBC\xC3\x9F", "<84><81><e1>"},
        {"Enter, Tab, Backspace", Charset::Utf8, "\r\t\x7F", "<0d><09><08>"},
        {"a Latin-1 a-umlaut drops alone", Charset::Utf8,
         "\xE4"
         "a\r",
         "a<0d>"},
        {"a byte that starts nothing", Charset::Utf8,
         "\xFF"
         "1\x80x",
         "1x"},
        {"an overlong form", Charset::Utf8, "\xC0\xAFq", "q"},
        {"a surrogate", Charset::Utf8, "\xED\xA0\x80q", "q"},
        {"a character cut short by the next", Charset::Utf8, "\xE2\x82q", "q"},
        {"cut short by Esc", Charset::Utf8, "\xC3\x1B", "<1b>"},
        {"cut short at the end", Charset::Utf8, "a\xC3", "a"},
        {"no code page 437 byte", Charset::Utf8, "\xE2\x82\xAC!", "!"},
        {"Latin-1 umlauts", Charset::Latin1, "\xE4\xFC\xDF\xD6", "<84><81><e1><99>"},
        {"Latin-1 control range", Charset::Latin1, "\x85x", "x"},
        {"Latin-1 after Esc", Charset::Latin1, "\x1B\xE4", "<1b><84>"},
        {"Latin-9 euro has no byte", Charset::Latin9, "\xA4\xE4", "<84>"},
    };
    for (const auto& c : cases) EXPECT_EQ(Decode({{0, c.bytes}}, c.charset), c.keys) << c.what;
}

// ESC starts a key only with what comes at once: in the same read for Alt,
// within the Esc delay for the rest of a sequence.
TEST(KeyDecoder, EscWithWhatComesAtOnceIsOneKey) {
    const struct {
        const char* what;
        std::vector<Read> reads;
        const char* keys;
    } cases[] = {
        {"Esc alone", {{0, "\x1B"}}, "<1b>"},
        {"Alt-A",
         {{0,
           "\x1B"
           "a"}},
         "[1e]"},
        {"Alt-Shift-Q", {{0, "\x1BQ"}}, "[10]"},
        {"Alt-M", {{0, "\x1Bm"}}, "[32]"},
        {"Alt-1 and Alt-=",
         {{0,
           "\x1B"
           "1\x1B="}},
         "[78][83]"},
        {"Esc, then a letter in a read of its own", {{0, "\x1B"}, {5, "a"}}, "<1b>a"},
        {"Esc, then a letter after the delay", {{0, "\x1B"}, {30, nullptr}, {200, "j"}}, "<1b>j"},
        {"Esc and a key without an Alt key", {{0, "\x1B\r"}}, "<1b><0d>"},
        {"Esc Esc", {{0, "\x1B\x1B"}}, "<1b><1b>"},
        {"Esc and an umlaut", {{0, "\x1B\xC3\xA4"}}, "<1b><84>"},
        {"Esc and '[' typed at once", {{0, "\x1B["}}, "<1b>["},
        {"Up", {{0, "\x1B[A"}}, "[48]"},
        {"Up cut in two reads", {{0, "\x1B"}, {3, "[A"}}, "[48]"},
        {"Ctrl-Left cut in two reads", {{0, "\x1B[1;5"}, {3, "D"}}, "[73]"},
        {"a sequence cut off for good", {{0, "\x1B[1;5"}, {30, nullptr}, {40, "x"}}, "x"},
        {"a key after a letter in one read", {{0, "x\x1B[Bx"}}, "x[50]x"},
        {"Esc at the end of a read", {{0, "x\x1B"}}, "x<1b>"},
        {"unknown sequence dropped whole", {{0, "\x1B[99~z"}}, "z"},
        {"a sequence broken by a control", {{0, "\x1B[1\rz"}}, "<0d>z"},
        {"mouse press and release between keys", {{0, "a\x1B[<2;10;5Mb\x1B[<2;10;5m"}}, "aM2bM0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Decode(c.reads), c.keys) << c.what;
}

// The strings of the terminal's description come first: its keypad keys
// stand for Home and End, not for digits; a key without a PC stroke is
// dropped whole.
TEST(KeyDecoder, TheDescriptionsKeysComeFirst) {
    std::vector<TerminalKey> keys = {
        {"\x1BOq", true, {0, 0x4F}},    // KEY_C1
        {"\x1B[E", false, {}},          // KEY_B2
        {"\x1B[1;2Q", true, {0, 0x55}}  // Shift-F2
    };
    EXPECT_EQ(Decode({{0, "\x1BOq\x1B[E\x1BOr"}}, Charset::Utf8, keys), "[4f]2");
    EXPECT_EQ(Decode({{0, "\x1B[1;2"}, {3, "Q"}}, Charset::Utf8, keys), "[55]");
}

TEST(KeyDecoder, WaitsNoLongerThanTheEscDelay) {
    KeyDecoder decoder(Charset::Utf8, {});
    const Clock::time_point start{};
    InputEvent e;
    EXPECT_EQ(decoder.MillisecondsToDecision(start), -1);
    decoder.Take("\x1B", start);
    EXPECT_FALSE(decoder.Next(e, start + std::chrono::milliseconds(10)));
    EXPECT_EQ(decoder.MillisecondsToDecision(start + std::chrono::microseconds(10500)), 15);
    EXPECT_EQ(decoder.MillisecondsToDecision(start + std::chrono::microseconds(24900)), 1);
    ASSERT_TRUE(decoder.Next(e, start + platform::kEscDelay));
    EXPECT_EQ(e.key.ch, 27);
    EXPECT_EQ(decoder.MillisecondsToDecision(start + platform::kEscDelay), -1);
}

TEST(KeyDecoder, CharsetsByTheLocalesCodeset) {
    EXPECT_EQ(platform::CharsetOfCodeset("UTF-8"), Charset::Utf8);
    EXPECT_EQ(platform::CharsetOfCodeset("ISO-8859-1"), Charset::Latin1);
    EXPECT_EQ(platform::CharsetOfCodeset("ISO8859-1"), Charset::Latin1);
    EXPECT_EQ(platform::CharsetOfCodeset("ISO-8859-15"), Charset::Latin9);
    EXPECT_EQ(platform::CharsetOfCodeset("ANSI_X3.4-1968"), Charset::Utf8);
    EXPECT_EQ(platform::CharsetOfCodeset(""), Charset::Utf8);
}

}  // namespace
