#include "reports/net_and_tax.h"

#include <gtest/gtest.h>

namespace {

TEST(SplitGross, RoundsTheNetToCentsOnItsDecimalValue) {
    struct Case {
        double gross, rate, net, tax;
    };
    const Case cases[] = {
        {114.00, 14, 100.00, 14.00}, {10.00, 7, 9.35, 0.65},
        {50.00, 0, 50.00, 0.00},     {0.535, 0, 0.54, -0.005},  // a binary x 100 would give 0.53
        {-0.535, 0, -0.54, 0.005},   {-114.00, 14, -100.00, -14.00},
    };
    for (const Case& c : cases) {
        reports::NetAndTax split = reports::SplitGross(c.gross, c.rate);
        EXPECT_DOUBLE_EQ(split.net, c.net) << c.gross << " at " << c.rate;
        EXPECT_NEAR(split.tax, c.tax, 1e-12) << c.gross << " at " << c.rate;
    }
}

}  // namespace
