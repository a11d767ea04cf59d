/*
 * Sends byte streams through the ESC/P interpreter and checks the pages of glyphs that come out,
 * each glyph with its line, position, width, style and character. A printer is started, fed any
 * number of times and finished; its state carries a command over from one feed to the next. Two
 * tests therefore give the same bytes whole and in pieces and expect equal pages. The others check
 * widths and styles, the movement of the carriage and the limits of a sheet.
 */
#include "platform/printer/escp_interpreter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using platform::EscpGlyph;
using platform::EscpPage;

// EscpFinish brings out a sheet that was begun but not ended, so the pages are taken only after
// it.
std::vector<EscpPage> Print(const std::string& bytes) {
    platform::EscpPrinter printer;
    platform::EscpStart(printer);
    platform::EscpFeed(printer, bytes);
    platform::EscpFinish(printer);
    return printer.pages;
}

// The same bytes arriving one at a time, as a stream split anywhere.
std::vector<EscpPage> PrintByteByByte(const std::string& bytes) {
    // Every parameter and data byte of a command arrives in a later call than its ESC, so the
    // interpreter has to remember how far it has got.
    platform::EscpPrinter printer;
    platform::EscpStart(printer);
    for (char c : bytes) platform::EscpFeed(printer, std::string(1, c));
    platform::EscpFinish(printer);
    return printer.pages;
}

// Glyphs as "line:x:width:style:char" for readable comparisons.
std::string Describe(const std::vector<EscpPage>& pages) {
    std::string out;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        out += "[page " + std::to_string(p + 1) + "]";
        for (const EscpGlyph& g : pages[p].glyphs)
            out += " " + std::to_string(g.line) + ":" + std::to_string(g.x) + ":" +
                   std::to_string(g.width) + ":" + std::to_string(g.style) + ":" +
                   static_cast<char>(g.byte);
    }
    return out;
}

TEST(EscpInterpreter, OtherCommandsAreSkippedWithAllTheirBytes) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    using namespace std::string_literals;
    // The s suffix keeps NUL bytes, at which a plain literal would end. Literals are split after
    // \x1b where a hex digit follows, since "\x1bE" would be read as one longer escape. The data
    // lengths have to be worked out: the 24-dot image has 2 columns of 3 bytes, hence "ABCDEF",
    // and the 9 dots of the raster row take 2 bytes. The first bit image has ESC, CR and LF as its
    // 3 data bytes, which must not act as commands.
    const Case cases[] = {
        {"unknown command", "\x1b~"},
        {"fixed parameter",
         "\x1b"
         "3\x18"},
        {"two parameters", "\x1b$\x10\x00"s},
        {"bit image", "\x1bK\x03\x00\x1b\r\n"s},
        {"24-dot bit image",
         "\x1b*\x27\x02\x00"
         "ABCDEF"s},
        {"9-pin image", "\x1b^\x00\x01\x00QQ"s},
        {"counted", "\x1b(V\x02\x00\x00\x10"s},
        {"tab stops to NUL",
         "\x1b"
         "D\x08\x10\x00"s},
        {"tab stops to a lower stop",
         "\x1b"
         "D\x08\x05"},
        {"channel tabs",
         "\x1b"
         "b\x01\x05\x00"s},
        {"form length in lines",
         "\x1b"
         "C\x42"},
        {"form length in inches",
         "\x1b"
         "C\x00\x0b"s},
        {"raster", "\x1b.\x00\x18\x18\x01\x09\x00QQ"s},
        {"compressed raster", "\x1b.\x01\x18\x18\x02\x10\x00\xfdQ"s},
        {"user characters",
         "\x1b&\x00"
         "AB\x8b\x01\x00QQQ\x8b\x01\x00QQQ"s},
        {"control bytes", "\x0b\x08\x09\x07\x7f\x00\x0e\x14"s},
    };
    for (const Case& c : cases) {
        std::string bytes = "A" + c.bytes + "B";
        // B directly after A at position 36 shows that the command neither printed nor moved
        // anything, and that it did not swallow the B.
        std::string expected = "[page 1] 0:0:36:0:A 0:36:36:0:B";
        EXPECT_EQ(Describe(Print(bytes)), expected) << c.what;
        EXPECT_EQ(Describe(PrintByteByByte(bytes)), expected) << c.what << ", byte by byte";
    }
}

TEST(EscpInterpreter, PitchAndStyleCommands) {
    using namespace std::string_literals;
    struct Case {
        std::string bytes;
        int width;
        int style;
    };
    const int bold = platform::kEscpBold, italic = platform::kEscpItalic,
              underline = platform::kEscpUnderline;
    // Widths are in 1/360 inch, so 36 is 10 characters to the inch and 30 is 12. Double width
    // comes on top of the pitch: 30 becomes 60. ESC ! sets everything by bits: 0x89 is underline
    // 0x80, bold 0x08 and 12 pitch 0x01; 0x60 is italic 0x40 and double width 0x20. Condensed
    // print leaves the 15 pitch at 24, and the last case shows ESC @ taking back all settings
    // before it.
    const Case cases[] = {
        {"", 36, 0},
        {"\x1bM", 30, 0},
        {"\x1bg", 24, 0},
        {"\x1bM\x1bP", 36, 0},
        {"\x0f", 21, 0},
        {"\x1b\x0f", 21, 0},
        {"\x1bM\x0f", 18, 0},
        {"\x1bg\x0f", 24, 0},
        {"\x0f\x12", 36, 0},
        {"\x1bW\x01", 72, 0},
        {"\x1bM\x1bW1", 60, 0},
        {"\x1bW\x01\x1bW0", 36, 0},
        {"\x1b"
         "E",
         36, bold},
        {"\x1b"
         "E\x1b"
         "F",
         36, 0},
        {"\x1b"
         "4",
         36, italic},
        {"\x1b"
         "4\x1b"
         "5",
         36, 0},
        {"\x1b-\x01", 36, underline},
        {"\x1b-1\x1b-0", 36, 0},
        {"\x1b-\x01\x1b-\x07", 36, underline},
        {"\x1b!\x89", 30, bold | underline},
        {"\x1b!\x60", 72, italic},
        {"\x1bM\x1b"
         "E\x1b-1\x0f\x1bW1\x1b@",
         36, 0},
    };
    for (const Case& c : cases) {
        // Pitch and style show only on a printed character, so one x follows the commands.
        auto pages = Print(c.bytes + "x");
        ASSERT_EQ(pages.size(), 1u);
        ASSERT_EQ(pages[0].glyphs.size(), 1u);
        EXPECT_EQ(pages[0].glyphs[0].width, c.width) << Describe(pages);
        EXPECT_EQ(pages[0].glyphs[0].style, c.style) << Describe(pages);
    }
}

TEST(EscpInterpreter, CarriageLinesAndSheets) {
    // CR returns for overstriking; LF moves down and back to the start.
    EXPECT_EQ(Describe(Print("ab\r_\nc")), "[page 1] 0:0:36:0:a 0:36:36:0:b 0:0:36:0:_ 1:0:36:0:c");
    // A form feed ends the sheet; sheets without characters are no pages.
    EXPECT_EQ(Describe(Print("\f\r\n\fa\fb\f\f")), "[page 1] 0:0:36:0:a[page 2] 0:0:36:0:b");
    // A character beyond 8 inches goes to the start of the next line.
    auto wide = Print("\x1bM" + std::string(97, 'w'));
    ASSERT_EQ(wide.size(), 1u);
    ASSERT_EQ(wide[0].glyphs.size(), 97u);
    EXPECT_EQ(wide[0].glyphs[95].line, 0);
    EXPECT_EQ(wide[0].glyphs[95].x, 95 * 30);
    EXPECT_EQ(wide[0].glyphs[96].line, 1);
    EXPECT_EQ(wide[0].glyphs[96].x, 0);
}

TEST(EscpInterpreter, ASheetHoldsSixtySixLines) {
    std::string sheet;
    for (int i = 0; i < 63; ++i) sheet += "x\r\n";
    sheet += "\r\n\r\n\r\n";
    platform::EscpPrinter printer;
    platform::EscpStart(printer);
    // A full sheet has come out when the program asks for the next one.
    platform::EscpFeed(printer, sheet);
    EXPECT_EQ(printer.pages.size(), 1u);
    // The full sheet is already out, so this call adds no page. The next one ends a sheet with a
    // single line, which becomes page 2. The second full sheet is page 3 and the y begins page 4.
    platform::EscpSheetEnd(printer);
    platform::EscpFeed(printer, "x\r\n");
    platform::EscpSheetEnd(printer);
    platform::EscpFeed(printer, sheet + "y");
    platform::EscpFinish(printer);
    ASSERT_EQ(printer.pages.size(), 4u);
    EXPECT_EQ(printer.pages[0].glyphs.back().line, 62);
    EXPECT_EQ(printer.pages[3].glyphs[0].line, 0);
    EXPECT_EQ(printer.pages[3].glyphs[0].byte, 'y');
}

TEST(EscpInterpreter, AnyStreamStaysOnTheSheet) {
    // The fixed seed gives the same streams in every run, so a failing round can be repeated.
    std::mt19937 random(17);
    for (int round = 0; round < 20; ++round) {
        std::string bytes(20000, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        // Some streams rich in commands and line ends.
        if (round % 2 == 1)
            for (std::size_t i = 0; i < bytes.size(); i += 7) bytes[i] = "\x1b\r\n\f"[random() % 4];
        platform::EscpPrinter whole, pieces;
        platform::EscpStart(whole);
        platform::EscpStart(pieces);
        platform::EscpFeed(whole, bytes);
        for (std::size_t at = 0; at < bytes.size();) {
            // A piece may be empty, as the remainder can be 0. Feeding nothing must change nothing
            // either.
            std::size_t n = std::min<std::size_t>(random() % 300, bytes.size() - at);
            platform::EscpFeed(pieces, bytes.substr(at, n));
            at += n;
        }
        platform::EscpFinish(whole);
        platform::EscpFinish(pieces);
        ASSERT_EQ(Describe(whole.pages), Describe(pieces.pages)) << "round " << round;
        // Whatever the bytes were, a page has at least one glyph, no glyph passes the last line or
        // the right edge, and control bytes never become glyphs.
        for (const EscpPage& page : whole.pages) {
            EXPECT_FALSE(page.glyphs.empty());
            for (const EscpGlyph& g : page.glyphs) {
                ASSERT_LT(g.line, platform::kEscpLinesPerPage);
                ASSERT_LE(g.x + g.width, platform::kEscpLineWidth);
                ASSERT_TRUE(g.byte >= 32 && g.byte != 127);
            }
        }
    }
}

}  // namespace

// Paper of 70 lines (an A4 page) comes out after its 70th line; a line
// struck over without end holds no more than a sheet takes.
TEST(EscpInterpreter, SheetLengthAndOverstrikesHaveTheirBounds) {
    platform::EscpPrinter printer;
    platform::EscpStart(printer, 70);
    std::string bytes;
    // With 70 lines to the sheet, the 71st x is the first glyph of page 2. The 400000 characters
    // struck after it all fall on one line of that page, which stops at kEscpMostGlyphs.
    for (int line = 0; line < 71; ++line) bytes += "x\r\n";
    for (int strike = 0; strike < 200000; ++strike) bytes += "ab\r";
    platform::EscpFeed(printer, bytes);
    platform::EscpFinish(printer);
    ASSERT_EQ(printer.pages.size(), 2u);
    EXPECT_EQ(printer.pages[0].glyphs.size(), 70u);
    EXPECT_EQ(printer.pages[0].glyphs.back().line, 69);
    EXPECT_EQ(printer.pages[1].glyphs.size(), platform::kEscpMostGlyphs);
    // The paper length stays from job to job.
    platform::EscpNextJob(printer);
    EXPECT_EQ(printer.linesPerSheet, 70);
}
