/*
 * Splits a gross into net and tax, the tax being what the rounded net leaves: 10.00 at 19 % gives
 * 8.40 and 1.60.
 */
#include "reports/net_and_tax.h"

#include "store/number_texts.h"

namespace reports {

NetAndTax SplitGross(double gross, double rate) {
    return SplitBookedGross(store::RoundDecimal(gross, 2), rate);
}

NetAndTax SplitBookedGross(double booked, double rate) {
    if (rate <= -100) return {booked, 0};
    double net = store::RoundDecimal(booked / (1 + rate / 100), 2);
    return {net, booked - net};
}

}  // namespace reports
