/*
 * Pads UTF-8 text with blanks to a column width; text that is already wide enough comes back
 * uncut.
 */
#include "tax/columns.h"

namespace tax {

namespace {

std::size_t Width(const std::string& utf8) {
    std::size_t n = 0;
    // Continuation bytes (10xxxxxx) are not counted: "März" has 5 bytes but width 4.
    for (char ch : utf8) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    return n;
}

}  // namespace

std::string PadRight(const std::string& utf8, std::size_t width) {
    std::size_t w = Width(utf8);
    return w < width ? utf8 + std::string(width - w, ' ') : utf8;
}

std::string PadLeft(const std::string& utf8, std::size_t width) {
    std::size_t w = Width(utf8);
    return w < width ? std::string(width - w, ' ') + utf8 : utf8;
}

}  // namespace tax
