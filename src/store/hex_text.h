// Bytes as lowercase hexadecimal text and back, as the change log keeps
// records and digests.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/text.h"

namespace store {

// Two lowercase hexadecimal digits per byte.
Text HexOf(std::string_view bytes);
// The same written at hex, which has room for them.
void HexTo(std::string_view bytes, char* hex);
// Bytes of a lowercase hexadecimal text; false when it is not one.
bool BytesOfHex(std::string_view hex, Text& bytes);
// The same written at bytes, which has room for half as many as hex has
// digits; false, with the bytes undefined, when it is not one.
bool BytesOfHexTo(std::string_view hex, std::uint8_t* bytes);

}  // namespace store
