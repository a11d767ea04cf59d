/*
 * Turns bytes into hexadecimal text and back: HexTo and BytesOfHexTo write into room the caller
 * provides, and HexOf and BytesOfHex size a Text and let them fill it.
 */
#include "store/hex_text.h"

#include <array>
#include <cstdint>

namespace store {

void HexTo(std::string_view bytes, char* hex) {
    static const char kDigits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Where char is signed, a byte above 127 would be negative and index in front of the
        // digits.
        auto byte = static_cast<std::uint8_t>(bytes[i]);
        hex[2 * i] = kDigits[byte >> 4];
        hex[2 * i + 1] = kDigits[byte & 15];
    }
}

Text HexOf(std::string_view bytes) {
    Text hex(2 * bytes.size(), '0');
    HexTo(bytes, hex.data());
    return hex;
}

bool BytesOfHexTo(std::string_view hex, std::uint8_t* bytes) {
    // The value of each digit, 16 for a byte that is none.
    static const auto kValues = [] {
        std::array<std::uint8_t, 256> values{};
        values.fill(16);
        for (int d = 0; d < 10; ++d) values['0' + d] = static_cast<std::uint8_t>(d);
        for (int d = 0; d < 6; ++d) values['a' + d] = static_cast<std::uint8_t>(10 + d);
        return values;
    }();
    if (hex.size() % 2 != 0) return false;
    std::uint8_t bad = 0;
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        std::uint8_t high = kValues[static_cast<std::uint8_t>(hex[2 * i])];
        std::uint8_t low = kValues[static_cast<std::uint8_t>(hex[2 * i + 1])];
        // 16 sets a bit that no digit value has, so one bad digit stays visible to the end: "a9"
        // gives 10 | 9 = 11, "A9" gives 16 | 9 = 25.
        bad |= high | low;
        bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return bad <= 15;
}

bool BytesOfHex(std::string_view hex, Text& bytes) {
    bytes.resize(hex.size() / 2);
    if (BytesOfHexTo(hex, reinterpret_cast<std::uint8_t*>(bytes.data()))) return true;
    bytes.clear();
    return false;
}

}  // namespace store
