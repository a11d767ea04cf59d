/*
 * Brings outside text into code page 437 and prepares such text for comparison. NearestCp437
 * decodes UTF-8 one character at a time and passes each to AppendNearest, which tries in turn:
 * control to blank, invisible dropped, a printable byte of the code page, and last a replacement
 * from NearestText. FoldForMatch and SquashBlanks work on the converted bytes, not on UTF-8, so
 * the conversion has to come first. No state is kept between calls.
 */
#include "import/nearest_cp437.h"

namespace import {

namespace {

// The base letters of U+00C0..U+00FF and U+0100..U+017F, for the letters
// with accents that code page 437 does not hold.
constexpr std::string_view kLatin1Letters =
    "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";
constexpr std::string_view kLatinExtendedLetters =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOo"
    "RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
static_assert(kLatin1Letters.size() == 64 && kLatinExtendedLetters.size() == 128);

// The nearest text of a character without a byte of its own that is not a
// control; empty for none.
std::string_view NearestText(char32_t cp) {
    switch (cp) {
        case 0x20AC: return "EUR";
        case 0x201A:
        case 0x2018:
        case 0x2019:
        case 0x201B:
        case 0x2032:
        case 0x00B4: return "'";
        case 0x201E:
        case 0x201C:
        case 0x201D:
        case 0x201F:
        case 0x2033:
        case 0x00A8: return "\"";
        case 0x2010:
        case 0x2011:
        case 0x2012:
        case 0x2013:
        case 0x2014:
        case 0x2015:
        case 0x2212:
        case 0x00AF: return "-";
        case 0x2026: return "...";
        case 0x2022: return "*";
        case 0x2039: return "<";
        case 0x203A: return ">";
        case 0x00A0:
        case 0x2002:
        case 0x2003:
        case 0x2004:
        case 0x2005:
        case 0x2006:
        case 0x2007:
        case 0x2008:
        case 0x2009:
        case 0x200A:
        case 0x202F: return " ";
        case 0x00A7: return "Par.";
        case 0x00B6: return "P";
        case 0x00A9: return "(C)";
        case 0x00AE: return "(R)";
        case 0x2122: return "TM";
        case 0x00B9: return "1";
        case 0x00B3: return "3";
        case 0x00BE: return "3/4";
        case 0x00B8: return ",";
        case 0x00A6: return "|";
        case 0x0152: return "OE";
        case 0x0153: return "oe";
        case 0x0132: return "IJ";
        case 0x0133: return "ij";
        case 0x00DE: return "Th";
        case 0x00FE: return "th";
        default: break;
    }
    // The switch has to come first: it gives two letters where a table has room for one, as "Th"
    // for U+00DE and "OE" for U+0152. An example of the second table: U+0160 is at index 0x60 and
    // gives "S".
    if (cp >= 0xC0 && cp <= 0xFF) return kLatin1Letters.substr(cp - 0xC0, 1);
    if (cp >= 0x100 && cp <= 0x17F) return kLatinExtendedLetters.substr(cp - 0x100, 1);
    return "?";
}

// Covers the controls below the blank, 0x7F and the range 0x80..0x9F.
bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }
// Characters that stand for nothing visible: dropped.
bool IsInvisible(char32_t cp) {
    return cp == 0x00AD || cp == 0xFEFF || (cp >= 0x200B && cp <= 0x200D) || cp == 0x2060;
}

void AppendNearest(Text& out, char32_t cp) {
    if (IsControl(cp)) {
        // A blank instead of nothing, so that words parted by a line break or tab stay apart.
        out += ' ';
        return;
    }
    // Must stand before the lookup, which would end in "?" for a soft hyphen or a byte order mark.
    if (IsInvisible(cp)) return;
    int byte = platform::UnicodeToCp437(cp);
    // Bytes below 32 and 127 have glyphs, but they are controls to a printer.
    if (byte >= 0x20 && byte != 0x7F) {
        out += static_cast<char>(byte);
        return;
    }
    // Also reached by characters whose byte was refused above: the section sign has byte 0x15 in
    // the code page and so becomes "Par.".
    out += NearestText(cp);
}

}  // namespace

Text NearestCp437(std::string_view utf8) {
    Text out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    char32_t cp = 0;
    // On invalid input the loop relies on NextCodePoint moving i forward as well; otherwise it
    // would not end.
    while (i < utf8.size())
        if (platform::NextCodePoint(utf8, i, cp))
            AppendNearest(out, cp);
        else
            out += '?';
    return out;
}

// Both spellings of a name meet: "Müller" and "MUELLER" each give "mueller". The result can be
// longer than the input, so a position found in it does not fit the original text.
Text FoldForMatch(std::string_view cp437) {
    Text out;
    out.reserve(cp437.size() + 8);
    for (char c : cp437) {
        // Where char is signed, the bytes from 0x80 on are negative and would match none of the
        // cases without the cast.
        switch (static_cast<unsigned char>(c)) {
            case 0x84:
            case 0x8E: out += "ae"; break;
            case 0x94:
            case 0x99: out += "oe"; break;
            case 0x81:
            case 0x9A: out += "ue"; break;
            case 0xE1: out += "ss"; break;
            // Capitals are A to Z here; other accented letters, such as É, pass unchanged.
            default: out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    return out;
}

Text SquashBlanks(std::string_view cp437) {
    Text out;
    out.reserve(cp437.size());
    for (char c : cp437) {
        // Drops a blank at the start or after another blank. At most one is then left at the end,
        // which the step after the loop removes: "  a  b " becomes "a b".
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace import
