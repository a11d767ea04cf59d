#include "platform/cp437.h"

#include <gtest/gtest.h>

#include "platform/text.h"

namespace {

TEST(Cp437, EveryByteRoundTripsThroughUtf8) {
    // Byte 0 is drawn as a blank, so it comes back as 32.
    for (int b = 1; b < 256; ++b) {
        std::string one(1, static_cast<char>(b));
        EXPECT_EQ(platform::Utf8ToCp437(platform::Cp437ToUtf8(one)), one) << "byte " << b;
    }
}

// A text is converted in runs of plain characters between the others: each
// byte still comes out as its own glyph, wherever it stands.
TEST(Cp437, ATextIsTheGlyphsOfItsBytesInTurn) {
    std::string bytes, glyphs;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    bytes += "plain" + std::string(1, '\xE1') + "x" + std::string(1, '\0');
    for (char byte : bytes) glyphs += platform::Cp437ToUtf8(std::string(1, byte));
    EXPECT_EQ(platform::Cp437ToUtf8(bytes), glyphs);
    std::string appended = "before ";
    platform::AppendCp437AsUtf8(appended, bytes);
    EXPECT_EQ(appended, "before " + glyphs);
}

// Whatever bytes a damaged file puts on the screen, the terminal gets a
// glyph for each cell, never a control character that could start a sequence.
TEST(Cp437, NoByteIsDrawnAsAControlCharacter) {
    for (int b = 0; b < 256; ++b) {
        char32_t glyph = platform::kCp437Glyphs[b];
        EXPECT_FALSE(glyph < 0x20 || (glyph >= 0x7F && glyph < 0xA0)) << "byte " << b;
    }
}

TEST(Cp437, GermanLettersAndSymbols) {
    struct Case {
        const char* utf8;
        unsigned char byte;
    } cases[] = {{"ä", 0x84}, {"ö", 0x94}, {"ü", 0x81}, {"Ä", 0x8E}, {"Ö", 0x99},
                 {"Ü", 0x9A}, {"ß", 0xE1}, {"§", 21},   {"↑", 0x18}, {"↓", 0x19},
                 {"░", 0xB0}, {"╔", 0xC9}, {"√", 0xFB}, {"►", 0x10}, {"█", 219}};
    for (const auto& c : cases) {
        EXPECT_EQ(platform::Utf8ToCp437(c.utf8), std::string(1, static_cast<char>(c.byte)))
            << c.utf8;
        EXPECT_EQ(platform::Cp437ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8);
    }
}

TEST(Cp437, LiteralsAreConvertedAtCompileTime) {
    constexpr std::string_view text = "Gründer-Überschuß §4"_cp;
    static_assert(text.size() == 20);
    EXPECT_EQ(text, platform::Utf8ToCp437("Gründer-Überschuß §4"));
    EXPECT_EQ(static_cast<unsigned char>(text[2]), 0x81);
}

TEST(Cp437, CharactersWithoutAByteBecomeQuestionMarks) {
    EXPECT_EQ(platform::Utf8ToCp437("a€b"), "a?b");
    EXPECT_EQ(platform::Utf8ToCp437(std::string("x\xC3", 2)), "x?");
}

}  // namespace
