// Columns of UTF-8 text for the printable forms: widths in characters.
#pragma once

#include <cstddef>
#include <string>

namespace tax {

std::string PadRight(const std::string& utf8, std::size_t width);
std::string PadLeft(const std::string& utf8, std::size_t width);

}  // namespace tax
