// The one file that includes OpenSSL.
#include "store/sha256.h"

// The plain digest functions: the chain check hashes every line of the log
// apart, and a context of the library's general interface costs more to
// start at each line than hashing a short line does. They take SHA-NI where
// the processor has it, as the general interface does.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/sha.h>

#include <cstdlib>

#include "store/hex_text.h"

namespace store {

void Sha256HexTo(std::initializer_list<std::string_view> parts, char* hex) {
    SHA256_CTX context;
    unsigned char digest[SHA256_DIGEST_LENGTH];
    bool done = SHA256_Init(&context) == 1;
    for (std::string_view part : parts)
        done = done && SHA256_Update(&context, part.data(), part.size()) == 1;
    done = done && SHA256_Final(digest, &context) == 1;
    // Without a digest no chain value can be trusted or written.
    if (!done) std::abort();
    HexTo(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest), hex);
}

Text Sha256Hex(std::initializer_list<std::string_view> parts) {
    Text hex(kHashTextSize, '0');
    Sha256HexTo(parts, hex.data());
    return hex;
}

}  // namespace store
