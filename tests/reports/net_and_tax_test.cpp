#include "reports/net_and_tax.h"

#include <gtest/gtest.h>

namespace {

// The gross is rounded to the cent before it is split, so that a booking at
// 0 % has no tax and net + tax is the gross the line shows.
TEST(SplitGross, RoundsTheGrossToTheCentThenSplitsIt) {
    struct Case {
        double gross, rate, net, tax;
    };
    // 0.535 is rounded on its decimal value: a binary x 100 would give 0.53.
    // At -100 % or less there is nothing to divide by.
    const Case cases[] = {
        {114.00, 14, 100.00, 14.00},    {10.00, 7, 9.35, 0.65},     {50.00, 0, 50.00, 0.00},
        {-114.00, 14, -100.00, -14.00}, {0.535, 0, 0.54, 0.00},     {-0.535, 0, -0.54, 0.00},
        {1.005, 0, 1.01, 0.00},         {19.0646, 16, 16.43, 2.63}, {10.00, -100, 10.00, 0.00},
        {10.00, -150, 10.00, 0.00},
    };
    for (const Case& c : cases) {
        reports::NetAndTax split = reports::SplitGross(c.gross, c.rate);
        EXPECT_DOUBLE_EQ(split.net, c.net) << c.gross << " at " << c.rate;
        EXPECT_NEAR(split.tax, c.tax, 1e-9) << c.gross << " at " << c.rate;
    }
}

}  // namespace
