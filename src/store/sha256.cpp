// The one file that includes OpenSSL.
#include "store/sha256.h"

#include <openssl/evp.h>

#include <cstdlib>

#include "store/hex_text.h"

namespace store {

Text Sha256Hex(std::initializer_list<std::string_view> parts) {
    // One context for the whole run: the chain check hashes every line.
    static EVP_MD_CTX* context = EVP_MD_CTX_new();
    // Fetched once: a fetch at every line costs the library's locks each time.
    static EVP_MD* sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    bool done =
        context != nullptr && sha256 != nullptr && EVP_DigestInit_ex(context, sha256, nullptr) == 1;
    for (std::string_view part : parts)
        done = done && EVP_DigestUpdate(context, part.data(), part.size()) == 1;
    done = done && EVP_DigestFinal_ex(context, digest, &length) == 1;
    // Without a digest no chain value can be trusted or written.
    if (!done) std::abort();
    return HexOf(std::string_view(reinterpret_cast<const char*>(digest), length));
}

}  // namespace store
