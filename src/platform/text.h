// Texts of the program: bytes in code page 437. German literals in the UTF-8
// sources become code page 437 at compile time with the _cp suffix:
//     WriteLn(" Bitte warten Sie ..."_cp);
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/cp437.h"

using Text = std::string;  // code page 437 bytes, never UTF-8

namespace platform {

// A UTF-8 string literal, kept as a template argument so that its code page
// 437 form can be computed once at compile time.
template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    consteval Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
    }
};

template <std::size_t N>
struct Cp437Literal {
    char bytes[N]{};
    std::size_t length = 0;
};

// Decodes UTF-8 and maps every character to its code page 437 byte; a
// character that code page 437 lacks stops the compilation.
template <std::size_t N>
consteval Cp437Literal<N> ConvertLiteral(const Utf8Literal<N>& s) {
    Cp437Literal<N> out;
    std::size_t i = 0;
    while (i + 1 < N) {
        auto b = static_cast<unsigned char>(s.bytes[i]);
        char32_t cp = 0;
        int extra = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            extra = 3;
        } else {
            throw "invalid UTF-8 in a text literal";
        }
        ++i;
        for (int k = 0; k < extra; ++k, ++i) {
            if (i + 1 >= N) throw "truncated UTF-8 in a text literal";
            cp = (cp << 6) | (static_cast<unsigned char>(s.bytes[i]) & 0x3F);
        }
        int byte = UnicodeToCp437(cp);
        if (byte < 0) throw "character missing from code page 437";
        out.bytes[out.length++] = static_cast<char>(byte);
    }
    return out;
}

template <Utf8Literal S>
inline constexpr auto kCp437Literal = ConvertLiteral(S);

// a..z as capitals; every other character as it is (the capital of a key
// answer or a menu letter).
constexpr std::uint8_t ToCapital(std::uint8_t ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<std::uint8_t>(ch - 'a' + 'A') : ch;
}

// A text with ToCapital applied to each character.
inline Text ToCapitals(std::string_view line) {
    Text text(line);
    for (char& ch : text) ch = static_cast<char>(ToCapital(static_cast<std::uint8_t>(ch)));
    return text;
}

}  // namespace platform

template <platform::Utf8Literal S>
constexpr std::string_view operator""_cp() {
    return std::string_view(platform::kCp437Literal<S>.bytes, platform::kCp437Literal<S>.length);
}
