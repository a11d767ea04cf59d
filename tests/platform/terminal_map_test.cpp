/*
 * Holds the translation between a terminal and PC conventions to tables of examples. Input goes
 * one way: characters, curses key names and escape sequences become a KeyStroke, and mouse reports
 * become an InputEvent. Output goes the other way: PC attribute bytes become colour pairs and text
 * styles. The key tests share KeyCase and ExpectKey, and their rows stand alone. The mouse rows do
 * not: they pass one MouseTracking from report to report, so their order is part of the test.
 */
#include "platform/terminal/terminal_map.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

using platform::KeyStroke;

// One expected result. With mapped false, ch and scan are not compared, so the zeros in such rows
// claim nothing. In the key name test, what is also the input, not just the label of a failure.
struct KeyCase {
    const char* what;
    bool mapped;
    std::uint8_t ch, scan;
};

// Compares the verdict first and the key only when both sides say it is mapped. A wrong verdict is
// thus reported once, without two more failures about a key that has no meaning.
void ExpectKey(const KeyCase& c, bool mapped, const KeyStroke& key) {
    EXPECT_EQ(mapped, c.mapped) << c.what;
    if (!mapped || !c.mapped) return;
    EXPECT_EQ(key.ch, c.ch) << c.what;
    EXPECT_EQ(key.scan, c.scan) << c.what;
}

// A PC key is either a character in ch with scan 0, as here, or ch 0 with a scan code. Control
// characters keep their value, so Ctrl-C stays 3, but LF joins CR as 13 and DEL joins BS as 8.
// Letters beyond ASCII become their code page 437 byte: ä is U+00E4 on the terminal and 0x84 here.
// A character without such a byte is refused, not replaced.
TEST(TerminalKeys, CharactersBecomePcKeys) {
    const struct {
        char32_t ch;
        KeyCase expected;
    } cases[] = {
        {U'a', {"a", true, 'a', 0}},
        {U'~', {"tilde", true, '~', 0}},
        {U'\r', {"CR is Enter", true, 13, 0}},
        {U'\n', {"LF is Enter", true, 13, 0}},
        {0x7F, {"DEL is Backspace", true, 8, 0}},
        {0x08, {"BS is Backspace", true, 8, 0}},
        {0x1B, {"Esc", true, 27, 0}},
        {U'\t', {"Tab", true, 9, 0}},
        {0x03, {"Ctrl-C is a key", true, 3, 0}},
        {0x13, {"Ctrl-S is a key", true, 19, 0}},
        {0x1A, {"Ctrl-Z is a key", true, 26, 0}},
        {0x1C, {"Ctrl-backslash", true, 28, 0}},
        {U'ä', {"ä", true, 0x84, 0}},
        {U'Ö', {"Ö", true, 0x99, 0}},
        {U'ü', {"ü", true, 0x81, 0}},
        {U'ß', {"ß", true, 0xE1, 0}},
        {U'§', {"§", true, 0x15, 0}},
        {U'€', {"€ has no byte", false, 0, 0}},
        {0x85, {"C1 control", false, 0, 0}},
        {0, {"NUL", false, 0, 0}},
    };
    for (const auto& c : cases) {
        // The filler 0xEE occurs in no expected row. A mapping that returned true but set just one
        // of the two bytes would leave it behind and fail the comparison.
        KeyStroke key{0xEE, 0xEE};
        ExpectKey(c.expected, platform::MapCharacter(c.ch, key), key);
    }
}

TEST(TerminalKeys, FunctionKeysBecomeScanCodes) {
    // Curses numbers function keys on through the modifiers, twelve to a group: 1 to 12 plain, 13
    // to 24 with Shift, 25 to 36 with Ctrl, 49 to 60 with Alt. KEY_F(22) is therefore Shift-F10,
    // and 0x54 + 9 gives 0x5D. F11 and F12 lie outside the runs of ten, hence 0x85 and 0x86. In
    // names such as kLFT5 the last digit is the modifier: 2 Shift, 3 Alt, 5 Ctrl. kUP2 gives plain
    // Up, since Shift does not change the PC's cursor scan code.
    const KeyCase cases[] = {
        {"KEY_UP", true, 0, 0x48},
        {"KEY_DOWN", true, 0, 0x50},
        {"KEY_LEFT", true, 0, 0x4B},
        {"KEY_RIGHT", true, 0, 0x4D},
        {"KEY_HOME", true, 0, 0x47},
        {"KEY_END", true, 0, 0x4F},
        {"KEY_PPAGE", true, 0, 0x49},
        {"KEY_NPAGE", true, 0, 0x51},
        {"KEY_IC", true, 0, 0x52},
        {"KEY_DC", true, 0, 0x53},
        {"KEY_BTAB", true, 0, 0x0F},
        {"KEY_ENTER", true, 13, 0},
        {"KEY_BACKSPACE", true, 8, 0},
        {"KEY_F(1)", true, 0, 0x3B},
        {"KEY_F(10)", true, 0, 0x44},
        {"KEY_F(11)", true, 0, 0x85},
        {"KEY_F(12)", true, 0, 0x86},
        {"KEY_F(13)", true, 0, 0x54},
        {"KEY_F(22)", true, 0, 0x5D},
        {"KEY_F(24)", true, 0, 0x88},
        {"KEY_F(25)", true, 0, 0x5E},
        {"KEY_F(36)", true, 0, 0x8A},
        {"KEY_F(49)", true, 0, 0x68},
        {"KEY_F(60)", true, 0, 0x8C},
        {"KEY_SLEFT", true, 0, 0x4B},
        {"KEY_SR", true, 0, 0x48},
        {"KEY_FIND", true, 0, 0x47},
        {"KEY_SELECT", true, 0, 0x4F},
        {"KEY_A1", true, 0, 0x47},
        {"KEY_C3", true, 0, 0x51},
        {"kLFT5", true, 0, 0x73},
        {"kRIT5", true, 0, 0x74},
        {"kNXT5", true, 0, 0x76},
        {"kPRV5", true, 0, 0x84},
        {"kLFT3", true, 0, 0x9B},
        {"kUP2", true, 0, 0x48},
        {"kDC5", true, 0, 0x93},
        // Keys without a PC stroke, and names that only look like one.
        {"KEY_F(0)", false, 0, 0},
        {"KEY_F(37)", false, 0, 0},
        {"KEY_F(61)", false, 0, 0},
        {"KEY_F(1x)", false, 0, 0},
        {"KEY_F()", false, 0, 0},
        {"KEY_B2", false, 0, 0},
        {"kLFT9", false, 0, 0},
        {"kLFT", false, 0, 0},
        {"KEY_MOUSE", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        KeyStroke key{0xEE, 0xEE};
        // The name goes in as text, so malformed ones such as "KEY_F(1x)" and the empty string
        // must be refused by the parser itself.
        ExpectKey(c, platform::MapKeyName(c.what, key), key);
    }
}

// What follows an ESC that the terminal's key table did not know: the
// sequences of other terminals than the one TERM names.
TEST(TerminalKeys, UnknownEscapeSequencesAreMappedOrDropped) {
    // A second number carries the modifier: 2 for Shift, 3 for Alt, 5 for Ctrl. "[1;5D" is Left
    // with Ctrl and gives 0x73, while "[1;2A" falls back to plain Up. The rxvt forms put the
    // modifier into the last character instead, as in "[5^" and "Od". Keypad keys after 'O' yield
    // characters, each 0x40 below its letter: 'q' is 0x71 and gives '1' (0x31), 'M' is 0x4D and
    // gives 13.
    const struct {
        // Begins after the ESC, which the caller has already taken off.
        std::u32string_view body;
        KeyCase expected;
    } cases[] = {
        {U"[1~", {"Home as the console sends it", true, 0, 0x47}},
        {U"[4~", {"End as the console sends it", true, 0, 0x4F}},
        {U"[7~", {"rxvt Home", true, 0, 0x47}},
        {U"[8~", {"rxvt End", true, 0, 0x4F}},
        {U"[H", {"xterm Home", true, 0, 0x47}},
        {U"OF", {"xterm End in keypad mode", true, 0, 0x4F}},
        {U"[2~", {"Ins", true, 0, 0x52}},
        {U"[3~", {"Del", true, 0, 0x53}},
        {U"[5~", {"PgUp", true, 0, 0x49}},
        {U"[6~", {"PgDn", true, 0, 0x51}},
        {U"[A", {"Up", true, 0, 0x48}},
        {U"OD", {"Left in keypad mode", true, 0, 0x4B}},
        {U"[Z", {"Shift-Tab", true, 0, 0x0F}},
        {U"OP", {"F1", true, 0, 0x3B}},
        {U"[[E", {"console F5", true, 0, 0x3F}},
        {U"[11~", {"rxvt F1", true, 0, 0x3B}},
        {U"[21~", {"F10", true, 0, 0x44}},
        {U"[23~", {"F11", true, 0, 0x85}},
        {U"[24~", {"F12", true, 0, 0x86}},
        {U"[1;2P", {"Shift-F1", true, 0, 0x54}},
        {U"O2P", {"Shift-F1, old form", true, 0, 0x54}},
        {U"[1;5P", {"Ctrl-F1", true, 0, 0x5E}},
        {U"[24;3~", {"Alt-F12", true, 0, 0x8C}},
        {U"[1;5D", {"Ctrl-Left", true, 0, 0x73}},
        {U"[1;2A", {"Shift-Up is Up", true, 0, 0x48}},
        {U"[6;5~", {"Ctrl-PgDn", true, 0, 0x76}},
        {U"[5^", {"rxvt Ctrl-PgUp", true, 0, 0x84}},
        {U"Od", {"rxvt Ctrl-Left", true, 0, 0x73}},
        {U"[b", {"rxvt Shift-Down", true, 0, 0x50}},
        {U"Oq", {"keypad 1", true, '1', 0}},
        {U"On", {"keypad point", true, '.', 0}},
        {U"OM", {"keypad Enter", true, 13, 0}},
        // Nothing the PC has: dropped, never typed.
        {U"[E", {"keypad centre", false, 0, 0}},
        {U"[99~", {"unknown number", false, 0, 0}},
        {U"[<0;10;5M", {"mouse report", false, 0, 0}},
        {U"[M !!", {"old mouse report", false, 0, 0}},
        {U"[?1;2c", {"terminal answer", false, 0, 0}},
        {U"[1;2;3A", {"too many numbers", false, 0, 0}},
        {U"[", {"Alt-[", false, 0, 0}},
        {U"[1;5", {"cut off", false, 0, 0}},
    };
    for (const auto& c : cases) {
        KeyStroke key{0xEE, 0xEE};
        // False means that the whole sequence is swallowed. Were the rest of an unknown one handed
        // on as characters, a mouse report would type digits into the program.
        ExpectKey(c.expected, platform::MapEscapeSequence(c.body, key), key);
    }
}

// How far the backend reads after an ESC: a sequence ends with its final
// character; anything but '[' and 'O' is Esc, or Alt with that key.
TEST(TerminalKeys, EscapeSequencesEndWithTheirFinalCharacter) {
    EXPECT_TRUE(platform::StartsEscapeSequence(U'['));
    EXPECT_TRUE(platform::StartsEscapeSequence(U'O'));
    // These stand for Alt with a key: ESC followed by a character that opens no sequence. Waiting
    // for more after them would hold the key back.
    for (char32_t key : {U'j', U'x', U'Q', U'7', U'0'})
        EXPECT_FALSE(platform::StartsEscapeSequence(key)) << static_cast<char>(key);
    EXPECT_FALSE(platform::StartsEscapeSequence(0x1B));
    EXPECT_FALSE(platform::StartsEscapeSequence(U'ä'));
    EXPECT_FALSE(platform::StartsEscapeSequence(U' '));
    // Three of these need more than a search for the first letter. In "[[A" the second '[' belongs
    // to the introducer, in "O2P" a digit comes before the end, and after "[M" three more
    // characters follow, whatever they are.
    for (std::u32string_view whole :
         {U"[A", U"[1;5D", U"[15~", U"OP", U"O2P", U"[[A", U"[M !!", U"[<0;10;5M", U"[<0;1;1m"})
        EXPECT_TRUE(platform::EscapeSequenceComplete(whole)) << whole.size();
    // The counterparts, each cut before its end: "[M !" has two of its three characters, and "[["
    // still lacks its letter. Empty input is incomplete too. The length serves as the message
    // because a char32_t string cannot be written to a narrow stream.
    for (std::u32string_view part : {U"", U"[", U"[1;5", U"O", U"O2", U"[[", U"[M !", U"[<0;10"})
        EXPECT_FALSE(platform::EscapeSequenceComplete(part)) << part.size();
}

// Mouse reports of both forms, one after the other as they come: the motion
// since the report before, the buttons held after each, wheel steps.
TEST(TerminalMouse, ReportsBecomeMotionButtonsAndWheelSteps) {
    // dx and dy are differences from the row before: column 40 to 42 gives 2, then 42 to 41 gives
    // -1. A row put in or taken out therefore changes what the next one must expect. In buttons, 1
    // is left and 2 is right; wheel is -1 for up and 1 for down. The old form adds 32 to each
    // value: "#J-" is 35, 74, 45, so 3 (release), column 42, row 13. Coming from column 41 in row
    // 13, that is dx 1.
    const struct {
        const char* what;
        std::u32string_view body;
        // Whether the body is a complete and valid report. The numbers after it count only when it
        // is.
        bool whole;
        int dx, dy, buttons, wheel;
    } cases[] = {
        {"first report: no motion yet", U"[<35;40;12M", true, 0, 0, 0, 0},
        {"motion down a row", U"[<35;40;13M", true, 0, 1, 0, 0},
        {"left press", U"[<0;40;13M", true, 0, 0, 1, 0},
        {"left release", U"[<0;40;13m", true, 0, 0, 0, 0},
        {"right press, two columns on", U"[<2;42;13M", true, 2, 0, 2, 0},
        {"drag with the right button", U"[<34;41;13M", true, -1, 0, 2, 0},
        {"right release", U"[<2;41;13m", true, 0, 0, 0, 0},
        {"middle press holds nothing", U"[<1;41;13M", true, 0, 0, 0, 0},
        {"wheel up", U"[<64;41;13M", true, 0, 0, 0, -1},
        {"wheel down", U"[<65;41;13M", true, 0, 0, 0, 1},
        {"Ctrl and a left press", U"[<16;41;13M", true, 0, 0, 1, 0},
        {"old form release lets all go", U"[M#J-", true, 1, 0, 0, 0},
        {"old form left press", U"[M J.", true, 0, 1, 1, 0},
        {"old form release", U"[M#J.", true, 0, 0, 0, 0},
        {"old form wheel down", U"[MaJ.", true, 0, 0, 0, 1},
        {"old form plain motion", U"[MCK.", true, 1, 0, 0, 0},
        {"right press", U"[<2;43;14M", true, 0, 0, 2, 0},
        {"motion without a button: the release went unreported", U"[<35;43;14M", true, 0, 0, 0, 0},
        {"column 0 is no cell", U"[<0;0;5M", false, 0, 0, 0, 0},
        {"a number missing", U"[<0;5M", false, 0, 0, 0, 0},
        {"no final letter", U"[<0;5;5", false, 0, 0, 0, 0},
        {"old form cut short", U"[M J", false, 0, 0, 0, 0},
        {"a cursor key is no report", U"[A", false, 0, 0, 0, 0},
    };
    // Lives across the rows, since a report holds a position and not a motion. The first one has
    // nothing to be measured from and so gives 0, 0.
    platform::MouseTracking tracking;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::InputEvent event;
        // Stops the test at a wrong verdict, because the rows after it build on the position and
        // buttons that this one should have left.
        ASSERT_EQ(platform::DecodeMouseReport(c.body, tracking, event), c.whole);
        if (!c.whole) continue;
        EXPECT_EQ(event.kind, platform::InputEvent::Kind::Mouse);
        EXPECT_EQ(event.dx, c.dx);
        EXPECT_EQ(event.dy, c.dy);
        EXPECT_EQ(event.buttons, c.buttons);
        EXPECT_EQ(event.wheel, c.wheel);
    }
}

// Keeps at most 24 characters and marks the cut with "...". Replacement goes byte by byte: ESC and
// the line feed become '?', while the "[2J" after the ESC is printable and stays. The two UTF-8
// bytes of ä give two question marks.
TEST(TerminalMessages, TermIsShownCutToPrintableCharacters) {
    EXPECT_EQ(platform::TermForMessage("no-such-terminal"), "no-such-terminal");
    EXPECT_EQ(platform::TermForMessage(std::string(100000, 'x')), std::string(24, 'x') + "...");
    EXPECT_EQ(platform::TermForMessage("vt\033[2J\n100"), "vt?[2J?100");
    EXPECT_EQ(platform::TermForMessage("x\xC3\xA4"), "x??");
}

// Sixteen foregrounds on eight backgrounds take 128 pairs, so the larger set needs both 16 colours
// and 128 pairs. Otherwise it is 8 foregrounds, for which 64 pairs are enough.
TEST(TerminalColours, TheColourSetDependsOnColoursAndPairs) {
    EXPECT_EQ(platform::ForegroundColours(256, 65536), 16);
    EXPECT_EQ(platform::ForegroundColours(16, 128), 16);
    EXPECT_EQ(platform::ForegroundColours(16, 64), 8);  // too few pairs for 16 x 8
    EXPECT_EQ(platform::ForegroundColours(8, 64), 8);
}

// Terminal colour numbers: 0 black, 1 red, 2 green, 3 yellow, 4 blue,
// 5 magenta, 6 cyan, 7 white; 8..15 their bright forms.
TEST(TerminalColours, PcAttributesBecomeTerminalColours) {
    // In the attribute, bits 0 to 3 are the foreground, 4 to 6 the background and 7 is blink. The
    // PC counts blue as 1 and red as 4, the terminal the other way round, so these two bits change
    // places. 0x1E has foreground 14: its low bits 110 turn into 011, and with the bright bit that
    // is 11; background 1 becomes 4. With 8 foregrounds the bright bit moves into bold, leaving
    // colour 3.
    const struct {
        std::uint8_t attr;
        int foregrounds;
        int fore, back;
        bool bold, blink;
    } cases[] = {
        {0x07, 16, 7, 0, false, false},  {0x07, 8, 7, 0, false, false},
        {0x1E, 16, 11, 4, false, false},                                   // yellow on blue
        {0x1E, 8, 3, 4, true, false},    {0x4F, 16, 15, 1, false, false},  // white on red
        {0x31, 16, 4, 6, false, false},                                    // blue on cyan
        {0x26, 8, 3, 2, false, false},                                     // brown on green
        {0x08, 16, 8, 0, false, false},                                    // dark grey
        {0x08, 8, 0, 0, true, false},    {0x70, 8, 0, 7, false, false},
        {0x8C, 16, 9, 0, false, true},  // blinking light red
        {0xF5, 8, 5, 7, false, true},   // background bit 3 is blink, not bright
    };
    for (const auto& c : cases) {
        platform::TerminalStyle style = platform::StyleOf(c.attr, c.foregrounds);
        // The colours are read back through the pair number, so both directions are tested
        // together. The number has to be read with the same foreground count it was made with.
        platform::PairColours colours = platform::ColoursOfPair(style.pair, c.foregrounds);
        // The cast makes the stream print a number; a std::uint8_t would come out as a character.
        SCOPED_TRACE(testing::Message() << "attr " << std::hex << int(c.attr) << " with "
                                        << std::dec << c.foregrounds << " colours");
        EXPECT_EQ(colours.foreground, c.fore);
        EXPECT_EQ(colours.background, c.back);
        EXPECT_EQ(style.bold, c.bold);
        EXPECT_EQ(style.blink, c.blink);
    }
}

// Without colours, attributes show as a monochrome adapter shows them.
TEST(TerminalColours, MonochromeAttributesBecomeTerminalStyles) {
    // Bit 3 gives bold and bit 7 blink, on top of a few special values: 0x09 is the underline of
    // 0x01 made bold, 0xF0 the reverse of 0x70 made to blink. 0x00 and 0x77 have equal foreground
    // and background and so show nothing.
    const struct {
        std::uint8_t attr;
        bool bold, blink, reverse, underline, hidden;
    } cases[] = {
        {0x07, false, false, false, false, false},  // normal
        {0x0F, true, false, false, false, false},   // intense
        {0x70, false, false, true, false, false},   // reverse
        {0xF0, false, true, true, false, false},    // blinking reverse
        {0x01, false, false, false, true, false},   // underline
        {0x09, true, false, false, true, false},    // intense underline
        {0x00, false, false, false, false, true},   // invisible
        {0x77, false, false, false, false, true},
        {0x1E, true, false, false, false,
         false},  // a colour attribute: intense yellow shows bright
        {0x87, false, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "attr " << std::hex << int(c.attr));
        platform::TerminalStyle style = platform::MonochromeStyleOf(c.attr);
        // Without colours there is no pair to define, so the look has to come from the style flags
        // alone.
        EXPECT_EQ(style.pair, 0);
        EXPECT_EQ(style.bold, c.bold);
        EXPECT_EQ(style.blink, c.blink);
        EXPECT_EQ(style.reverse, c.reverse);
        EXPECT_EQ(style.underline, c.underline);
        EXPECT_EQ(style.hidden, c.hidden);
    }
}

// Pair 0 cannot be defined and is light grey on black; every other pair must
// stand for exactly one colour combination and fit into the pairs there are.
TEST(TerminalColours, PairsAreDistinctAndFit) {
    for (int foregrounds : {8, 16}) {
        SCOPED_TRACE(foregrounds);
        // Maps a pair number to the PC colour combinations that were given it. A set, because
        // several attributes share a combination: they differ in blink alone, or with 8
        // foregrounds also in the bright bit.
        std::map<int, std::set<std::pair<int, int>>> usersOfPair;
        // The counter is an int, since a std::uint8_t would wrap from 255 to 0 and never end the
        // loop.
        for (int attr = 0; attr < 256; ++attr) {
            platform::TerminalStyle style =
                platform::StyleOf(static_cast<std::uint8_t>(attr), foregrounds);
            ASSERT_GE(style.pair, 0);
            ASSERT_LT(style.pair, platform::PairsNeeded(foregrounds));
            // With 8 foregrounds bit 3 is left out: it shows as bold, so 0x07 and 0x0F rightly
            // share a pair.
            int fore = foregrounds == 16 ? attr & 0x0F : attr & 0x07;
            usersOfPair[style.pair].insert({fore, (attr >> 4) & 7});
        }
        // As many pairs in use as are asked for, so none is reserved in vain. Together with one
        // combination per pair this makes the numbering one to one.
        EXPECT_EQ(usersOfPair.size(), static_cast<std::size_t>(platform::PairsNeeded(foregrounds)));
        for (const auto& [pair, users] : usersOfPair)
            EXPECT_EQ(users.size(), 1u) << "pair " << pair;
        // These are PC numbers, 7 on 0. They are the same in terminal numbering, as 7 and 0
        // survive the exchange of red and blue.
        EXPECT_EQ(*usersOfPair[0].begin(), std::make_pair(7, 0));
    }
    // Ties the count to the colour set chosen for terminals with 64 pairs.
    EXPECT_LE(platform::PairsNeeded(8), 64);
}

}  // namespace
