// The one file that includes Nettle.
#include "store/sha256.h"

// Nettle's digest functions: the chain check hashes every line of the log
// apart, so a context that costs nothing to start matters more than a
// general interface; they take SHA-NI where the processor has it. The
// library is small, so that no start of a program pays long for loading it.
#include <nettle/sha2.h>

#include <cstdint>

#include "store/hex_text.h"

namespace store {

void Sha256HexTo(std::initializer_list<std::string_view> parts, char* hex) {
    sha256_ctx context;
    std::uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_init(&context);
    for (std::string_view part : parts)
        sha256_update(&context, part.size(), reinterpret_cast<const std::uint8_t*>(part.data()));
    sha256_digest(&context, sizeof digest, digest);
    HexTo(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest), hex);
}

Text Sha256Hex(std::initializer_list<std::string_view> parts) {
    Text hex(kHashTextSize, '0');
    Sha256HexTo(parts, hex.data());
    return hex;
}

}  // namespace store
