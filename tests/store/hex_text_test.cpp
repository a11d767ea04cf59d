/*
 * Checks the hex reader against a plain digit-by-digit model, DigitValue, and against the hex
 * writer HexOf. The first test changes one pair of characters in a valid text, the second sends
 * bytes of many lengths out and back.
 */
#include "store/hex_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Capital letters count as no digits, so 'A' gives -1 and BytesOfHex is expected to refuse it.
int DigitValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    return -1;
}

// Digits are read eight at a time: every pair of bytes, at every place of
// a record's text, reads as the two digits say or not at all.
TEST(HexText, EveryPairOfBytesAtEveryPlace) {
    const std::string record(144, '3');
    // Places 0 and 6 are the first and last pair of the first eight digits, 8 opens the second
    // eight, and 142 is the last pair of all.
    for (std::size_t at : {std::size_t{0}, std::size_t{6}, std::size_t{8}, std::size_t{142}})
        for (int high = 0; high < 256; ++high)
            for (int low = 0; low < 256; ++low) {
                std::string hex = record;
                hex[at] = static_cast<char>(high);
                hex[at + 1] = static_cast<char>(low);
                std::string bytes;
                bool digits = DigitValue(hex[at]) >= 0 && DigitValue(hex[at + 1]) >= 0;
                ASSERT_EQ(store::BytesOfHex(hex, bytes), digits) << at << " " << high << " " << low;
                if (!digits) {
                    EXPECT_TRUE(bytes.empty());
                    continue;
                }
                ASSERT_EQ(bytes.size(), 72u);
                EXPECT_EQ(static_cast<unsigned char>(bytes[at / 2]),
                          DigitValue(hex[at]) * 16 + DigitValue(hex[at + 1]));
                // A byte that was not changed must still read as '33'; index 1 stands in when the
                // changed pair is byte 0 itself.
                EXPECT_EQ(bytes[at == 0 ? 1 : 0], '\x33');
            }
}

TEST(HexText, BytesComeBackFromTheirDigitsAtAnyLength) {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    for (std::size_t length = 0; length <= 21; ++length) {
        std::string part = bytes.substr(200 - length * 9, length), back;
        ASSERT_TRUE(store::BytesOfHex(store::HexOf(part), back)) << length;
        EXPECT_EQ(back, part) << length;
        // One digit more makes the count odd, which must fail even for length 0, where the text is
        // just "0".
        EXPECT_FALSE(store::BytesOfHex(store::HexOf(part) + "0", back)) << length;
    }
}

}  // namespace
