/*
 * Converts text between code page 437 and UTF-8. Towards UTF-8, runs of plain characters are
 * copied whole and the other bytes are looked up in a table of encoded glyphs built by the
 * compiler. The way back reads one code point at a time and asks UnicodeToCp437 for its byte.
 * Static assertions tie both shortcuts to kCp437Glyphs, so a table change that breaks them does
 * not compile.
 */
#include "platform/cp437.h"

#include <array>

namespace platform {

// The lead byte carries the length and the top bits, each further byte six bits: U+00E4 becomes C3
// A4.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

namespace {

// The UTF-8 bytes of a byte's glyph; every glyph of code page 437 lies
// below U+10000, so three bytes hold it.
struct Utf8Glyph {
    char bytes[3];
    std::uint8_t length;
};

constexpr Utf8Glyph GlyphOf(char32_t cp) {
    if (cp < 0x80) return {{static_cast<char>(cp), 0, 0}, 1};
    if (cp < 0x800)
        return {{static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F)), 0}, 2};
    return {{static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
             static_cast<char>(0x80 | (cp & 0x3F))},
            3};
}

// Made at compile time, so that no glyph is encoded while a text is converted.
constexpr auto kUtf8Glyphs = [] {
    std::array<Utf8Glyph, 256> glyphs{};
    for (int b = 0; b < 256; ++b) glyphs[static_cast<std::size_t>(b)] = GlyphOf(kCp437Glyphs[b]);
    return glyphs;
}();
static_assert([] {
    for (char32_t cp : kCp437Glyphs)
        if (cp >= 0x10000) return false;
    return true;
}());

// The bytes that are their own glyph, so that a run of them is copied whole.
constexpr bool IsOwnGlyph(unsigned char byte) { return byte >= 0x20 && byte < 0x7F; }
static_assert([] {
    for (int byte = 0; byte < 256; ++byte)
        if (IsOwnGlyph(static_cast<unsigned char>(byte)) && kCp437Glyphs[byte] != char32_t(byte))
            return false;
    return true;
}());

}  // namespace

void AppendCp437AsUtf8(std::string& out, std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        // The run may be empty; the byte that ended it is converted on its own, so each pass moves
        // on by at least one byte.
        std::size_t run = at;
        while (run < bytes.size() && IsOwnGlyph(static_cast<unsigned char>(bytes[run]))) ++run;
        out.append(bytes.substr(at, run - at));
        if (run < bytes.size()) out.append(Cp437GlyphAsUtf8(bytes[run++]));
        at = run;
    }
}

std::string_view Cp437GlyphAsUtf8(char byte) {
    // char may be signed, so without the cast a byte from 0x80 up could become a negative index.
    const Utf8Glyph& glyph = kUtf8Glyphs[static_cast<unsigned char>(byte)];
    // The view points into the static table, so it stays valid after the call.
    return {glyph.bytes, glyph.length};
}

std::string Cp437ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    AppendCp437AsUtf8(out, bytes);
    return out;
}

bool NextCodePoint(std::string_view utf8, std::size_t& at, char32_t& cp) {
    // The caller keeps at below utf8.size(), as the loop in Utf8ToCp437 does.
    auto b = static_cast<unsigned char>(utf8[at]);
    int extra = b < 0x80             ? 0
                : (b & 0xE0) == 0xC0 ? 1
                : (b & 0xF0) == 0xE0 ? 2
                : (b & 0xF8) == 0xF0 ? 3
                                     : -1;
    // Keeps the payload bits of the lead byte: 0x3F >> 2 leaves 0x0F for a three-byte sequence.
    cp = extra <= 0 ? b : (b & (0x3F >> extra));
    bool valid = extra >= 0;
    for (int k = 1; valid && k <= extra; ++k) {
        valid = at + k < utf8.size() && (static_cast<unsigned char>(utf8[at + k]) & 0xC0) == 0x80;
        if (valid) cp = (cp << 6) | (static_cast<unsigned char>(utf8[at + k]) & 0x3F);
    }
    at += valid ? static_cast<std::size_t>(extra) + 1 : 1;
    return valid;
}

std::string Utf8ToCp437(std::string_view utf8) {
    std::string out;
    std::size_t i = 0;
    char32_t cp = 0;
    while (i < utf8.size()) {
        // Each undecodable byte gives its own '?': E2 94 at the end of the text, cut before its
        // third byte, gives two.
        int byte = NextCodePoint(utf8, i, cp) ? UnicodeToCp437(cp) : -1;
        out += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return out;
}

}  // namespace platform
