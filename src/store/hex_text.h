// Bytes as lowercase hexadecimal text and back, as the change log keeps
// records and digests.
#pragma once

#include <string_view>

#include "platform/text.h"

namespace store {

// Two lowercase hexadecimal digits per byte.
Text HexOf(std::string_view bytes);
// Bytes of a lowercase hexadecimal text; false when it is not one.
bool BytesOfHex(std::string_view hex, Text& bytes);

}  // namespace store
