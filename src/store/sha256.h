// SHA-256 digests as lowercase hexadecimal text, for the change log's chain
// and the hashes of whole files.
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/text.h"

namespace store {

constexpr std::size_t kHashTextSize = 64;

// The digest of the bytes of all parts, one after the other, written as
// kHashTextSize digits at hex.
void Sha256HexTo(std::initializer_list<std::string_view> parts, char* hex);
// The same as a text.
Text Sha256Hex(std::initializer_list<std::string_view> parts);
inline Text Sha256Hex(std::string_view bytes) { return Sha256Hex({bytes}); }

}  // namespace store
