// Printed sheets as a dot-matrix printer puts them on paper: every glyph at
// its place on a line, with the print style it had.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Horizontal places are in 1/360 inch, which holds every pitch exactly.
constexpr int kEscpUnitsPerInch = 360;
// The printable width of a narrow carriage: 8 inches, 96 columns at 12 cpi.
constexpr int kEscpLineWidth = 8 * kEscpUnitsPerInch;
// Continuous paper of 11 inches at 6 lines per inch.
constexpr int kEscpLinesPerInch = 6;
constexpr int kEscpLinesPerPage = 66;
// The glyphs a sheet takes: every cell of 70 lines of 160 (the narrowest
// pitch) struck 8 times over. Paper takes no more ink; so that no stream of
// overstrikes can grow a sheet without end, further glyphs are dropped.
constexpr std::size_t kEscpMostGlyphs = 70 * 160 * 8;

enum EscpStyle : std::uint8_t {
    kEscpBold = 1,
    kEscpItalic = 2,
    kEscpUnderline = 4,
};

struct EscpGlyph {
    std::int16_t x = 0;      // left edge of the character cell, from the start of the line
    std::int16_t width = 0;  // width of the cell: the pitch, doubled for double width
    std::uint8_t line = 0;   // from the top of the sheet, 0-based
    std::uint8_t byte = 0;   // the character in code page 437 (32..126, 128..255)
    std::uint8_t style = 0;  // EscpStyle bits
};

struct EscpPage {
    std::vector<EscpGlyph> glyphs;  // in the order they were printed; overstrikes stay
};

}  // namespace platform
