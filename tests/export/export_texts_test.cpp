#include "export/export_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "platform/cp437.h"
#include "store/number_texts.h"

namespace {

std::string Amount(double value, char point) {
    std::string text;
    {
        exports::TextWriter out(text);
        exports::AppendAmount(out, value, point);
    }
    return text;
}

// The export writes its amounts in place; they must be the texts of the
// store's general conversion, halves, signs and huge values included.
TEST(ExportTexts, AmountsAreTheStoresTexts) {
    std::vector<double> values = {0,      -0.0,       0.005,        -0.005,  1.005,  2.675, 0.535,
                                  -0.004, 12.345,     140.87,       2153.23, 1e10,   -1e10, 1e12,
                                  1e15,   9.99e22,    1e300,        -1e300,  5e-324, 0.125, -12.5,
                                  1450.0, -0.0049999, 99999999.995, 1e-7};
    std::mt19937_64 random(27);
    for (int k = 0; k < 20000; ++k) {
        // Amounts of the books, the splits of their gross at odd rates, and any bits at all.
        double cents = static_cast<double>(static_cast<std::int64_t>(random() % 2000000000000) -
                                           1000000000000);
        values.push_back(cents / 100);
        values.push_back(cents / 100 / (1 + static_cast<double>(random() % 2000) / 100));
        std::uint64_t bits = random();
        double any = 0;
        std::memcpy(&any, &bits, sizeof any);
        if (std::isfinite(any)) values.push_back(any);
    }
    for (double v : values) {
        std::string general = store::RealToTextGeneral(v, 0, 2);
        EXPECT_EQ(Amount(v, '.'), general) << v;
        std::replace(general.begin(), general.end(), '.', ',');
        EXPECT_EQ(Amount(v, ','), general) << v;
    }
}

TEST(ExportTexts, RatesWithTheDecimalsTheyNeed) {
    const std::pair<double, const char*> cases[] = {
        {7, "7"},           {16, "16"},          {0, "0"},           {-0.0, "0"},
        {-7, "-7"},         {7.5, "7,5"},        {16.25, "16,25"},   {0.00004, "0"},
        {1e8, "100000000"}, {1e9, "1000000000"}, {-99.99, "-99,99"}, {1.23456, "1,2346"},
    };
    for (const auto& [rate, text] : cases)
        EXPECT_EQ(exports::ShortDecimalComma(rate), text) << rate;
}

// A writer hands its text on in blocks, pieces longer than a block whole.
TEST(ExportTexts, WriterHandsOnEveryByteInOrder) {
    std::string expected, text;
    {
        exports::TextWriter out(text);
        for (int k = 0; k < 5000; ++k) {
            std::string piece(static_cast<std::size_t>(k % 97), static_cast<char>('a' + k % 26));
            if (k == 2500) piece.assign(200000, 'x');
            out.Add(piece);
            out.Add(';');
            expected += piece + ';';
        }
    }
    EXPECT_EQ(text, expected);
}

}  // namespace
