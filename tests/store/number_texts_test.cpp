/*
 * Tables of texts and values pin down how numbers are read from typed text and written back in
 * columns. ParseInteger and ParseDecimal report success and deliver the value through a reference,
 * which must be 0 after a failure. BookedAmount gives 0 for a text it cannot use, without a
 * separate flag. RealToText and IntToText go the other way and treat the width as a minimum, so a
 * long number pushes past its column and keeps its digits.
 */
#include "store/number_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Blanks may lead but not follow, and a $ after the optional sign switches to hexadecimal. Hex
// digits fill all 32 bits, so $FFFFFFFF reads as -1, while $100000000 needs a 33rd bit and fails.
// Leading zeros do not count against that limit. Decimal text stops at 2147483647 on both sides of
// zero: -2147483648 is refused although an int32_t could hold it.
TEST(ParseInteger, Cases) {
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    } cases[] = {
        {"120", true, 120},
        {"  120", true, 120},
        {"-5", true, -5},
        {"+5", true, 5},
        {"007", true, 7},
        {"$1B", true, 27},
        {"$1b", true, 27},
        {"-$10", true, -16},
        {"$FFFFFFFF", true, -1},
        {"$000000001", true, 1},
        {"0", true, 0},
        {"999999999", true, 999999999},
        {"1000000000", true, 1000000000},
        {"5x", false, 0},
        {"2147483647", true, 2147483647},
        {"2147483648", false, 0},
        {"-2147483648", false, 0},
        {"99999999999999999999", false, 0},
        {"$100000000", false, 0},
        {"12 ", false, 0},
        {"1.5", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {"+", false, 0},
        {"$", false, 0},
        {"- 5", false, 0},
        {"--5", false, 0},
        {"$G", false, 0},
        {"1E3", false, 0},
        {"abc", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts at 99 so that a failing call which leaves the variable untouched is noticed.
        std::int32_t value = 99;
        EXPECT_EQ(store::ParseInteger(c.text, value), c.ok);
        EXPECT_EQ(value, c.value);
    }
}

// A point needs a digit on at least one side, and an E needs digits after it. The words inf and
// nan and the form 0x10, which the C function strtod accepts, are refused here, as is 1E400, which
// is beyond a double. The $ of ParseInteger has no meaning in this reader.
TEST(ParseDecimal, Cases) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"7", true, 7},           {"7.0", true, 7},         {"07", true, 7},
        {"1250.5", true, 1250.5}, {"-0.008", true, -0.008}, {"+3", true, 3},
        {"  2.5", true, 2.5},     {"1E3", true, 1000},      {"1e-2", true, 0.01},
        {"2.5E+2", true, 250},    {".5", true, 0.5},        {"5.", true, 5},
        {"1E308", true, 1e308},   {"12.5.3", false, 0},     {"1-2", false, 0},
        {"", false, 0},           {"    ", false, 0},       {"1,5", false, 0},
        {"5 ", false, 0},         {".", false, 0},          {"-", false, 0},
        {"E5", false, 0},         {"1E", false, 0},         {"1E+", false, 0},
        {"1E400", false, 0},      {"inf", false, 0},        {"nan", false, 0},
        {"0x10", false, 0},       {"$10", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double value = 99;
        EXPECT_EQ(store::ParseDecimal(c.text, value), c.ok);
        EXPECT_EQ(value, c.value);
    }
}

// The gross of a booking: the amount rounded to the cent, a zero without
// a sign, and 0 for a text that is no amount or too big for the books.
TEST(BookedAmount, IsTheAmountAtTheCent) {
    // The double nearest to 1.005 lies slightly below it, so rounding the binary value would give
    // 1.00; the expected 1.01 follows the decimal digits. Amounts of ten thousand million or more,
    // with either sign, become 0, and 9999999999.99 still passes.
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"12.34", 12.34},   {" -12.5", -12.5},
        {"7", 7},           {"-0", 0},
        {"  -0.00", 0},     {"-0.001", 0},
        {"1.005", 1.01},    {"2.675", 2.68},
        {"1E2", 100},       {"9999999999.99", 9999999999.99},
        {"10000000000", 0}, {"-10000000000.00", 0},
        {"abc", 0},         {"", 0},
        {"1,5", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double booked = store::BookedAmount(c.text);
        EXPECT_EQ(booked, c.value);
        // Minus zero compares equal to zero, so the line above cannot see a stray sign; -0.001
        // must come out with the sign bit clear.
        EXPECT_EQ(std::signbit(booked), c.value < 0);
    }
}

TEST(Replicate, CountIsCappedAndNeverNegative) {
    EXPECT_EQ(store::Replicate(95, '-'), std::string(90, '-'));
    EXPECT_EQ(store::Replicate(90, '='), std::string(90, '='));
    EXPECT_EQ(store::Replicate(3, '*'), "***");
    EXPECT_EQ(store::Replicate(0, '*'), "");
    EXPECT_EQ(store::Replicate(-3, '*'), "");
}

TEST(IntToText, RightAlignedNeverCut) {
    EXPECT_EQ(store::IntToText(5, 4), "   5");
    EXPECT_EQ(store::IntToText(20000, 4), "20000");
    EXPECT_EQ(store::IntToText(-12, 5), "  -12");
    EXPECT_EQ(store::IntToText(42, 0), "42");
    EXPECT_EQ(store::IntToText(42, -3), "42");
}

// Rounding may carry into a new digit before the padding is worked out: 9.995 becomes 10.00, five
// characters, and gets one blank at width 6. The sign is judged after rounding, so -0.005 keeps it
// as -0.01 while -0.001 loses it.
TEST(RealToText, RoundsHalfAwayFromZeroOnTheTypedDigits) {
    struct Case {
        double value;
        std::int16_t width, decimals;
        const char* text;
    } cases[] = {
        {1234.5, 9, 2, "  1234.50"},
        {-0.5, 7, 2, "  -0.50"},
        {0.125, 6, 2, "  0.13"},
        {1.005, 0, 2, "1.01"},
        {-2.675, 0, 2, "-2.68"},
        {2.675, 0, 2, "2.68"},
        {0.994, 0, 2, "0.99"},
        {0.995, 0, 2, "1.00"},
        {9.995, 6, 2, " 10.00"},
        {999.999, 0, 2, "1000.00"},
        {0.005, 0, 2, "0.01"},
        {0.0049, 0, 2, "0.00"},
        {0.001, 0, 2, "0.00"},
        {-0.001, 0, 2, "0.00"},  // no sign on a zero
        {-0.0, 5, 2, " 0.00"},
        {-0.005, 0, 2, "-0.01"},
        {0, 0, 2, "0.00"},
        {1e-300, 0, 2, "0.00"},
        {12345678.9, 5, 2, "12345678.90"},
        {2.5, 0, 0, "3"},
        {7, 4, 1, " 7.0"},
        {1e20, 0, 2, "100000000000000000000.00"},
        {0.1 + 0.2, 0, 2, "0.30"},
        {-1234567.891, 13, 2, "  -1234567.89"},
        {9999999999.995, 0, 2, "10000000000.00"},
        {123.456789, 0, 6, "123.456789"},
        {5, 0, 0, "5"},
        {10, 3, 0, " 10"},
        {100, 0, 0, "100"},
        {0.07, 0, 3, "0.070"},
        {-1234567.5, 0, 5, "-1234567.50000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(store::RealToText(c.value, c.width, c.decimals), c.text);
    }
}

TEST(RealToText, ExtremeValuesGiveWholeTexts) {
    std::string big = store::RealToText(1e300, 10, 2);
    // 1e300 has 301 digits before the point, and the point with two decimals adds three.
    EXPECT_EQ(big.size(), 301u + 3u);
    EXPECT_EQ(big.substr(0, 2), "10");
    EXPECT_EQ(big.substr(big.size() - 3), ".00");
    // The largest double has 309 digits before the point; the minus sign and the decimals come on
    // top.
    EXPECT_EQ(store::RealToText(-std::numeric_limits<double>::max(), 0, 2).size(), 1u + 309u + 3u);
    EXPECT_EQ(store::RealToText(std::numeric_limits<double>::infinity(), 5, 2), "  INF");
    EXPECT_EQ(store::RealToText(std::nan(""), 0, 2), "NAN");
}

}  // namespace
