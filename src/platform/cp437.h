// Code page 437 <-> Unicode, one table for the whole program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// kCp437Glyphs (in the table header) holds the Unicode glyph of every byte 0..255.

// The byte of a Unicode character in code page 437, or -1 if it has none.
// Plain ASCII 0..127 maps to itself, so control characters stay controls.
constexpr int UnicodeToCp437(char32_t cp);

// UTF-8 form of code page 437 bytes, every byte as its glyph; for the
// terminal, host file names and error output.
std::string Cp437ToUtf8(std::string_view bytes);
// The same appended to out.
void AppendCp437AsUtf8(std::string& out, std::string_view bytes);
// The UTF-8 bytes of one byte's glyph.
std::string_view Cp437GlyphAsUtf8(char byte);
// Code page 437 form of UTF-8 text; characters without a byte become '?'.
std::string Utf8ToCp437(std::string_view utf8);
// UTF-8 encoding of one code point.
void AppendUtf8(std::string& out, char32_t cp);
// The code point of the UTF-8 sequence at at, which moves behind it; false,
// with at moved by one byte, where the bytes are no valid sequence.
bool NextCodePoint(std::string_view utf8, std::size_t& at, char32_t& cp);

}  // namespace platform

#include "platform/cp437_table.h"
