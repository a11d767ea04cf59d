// How a gross amount splits into net and tax: one rule for every table,
// sum and export.
#pragma once

namespace reports {

struct NetAndTax {
    double net;
    double tax;
};

// The gross rounded to the cent first (halves away from zero on the decimal
// value), then net = gross / (1 + rate / 100) rounded to the cent and
// tax = gross - net: a booking at 0 % has no tax, and net + tax is the
// gross that the lines and sums show. A rate of -100 % or less leaves
// nothing to divide by; such a booking is faulty and its gross stays net.
NetAndTax SplitGross(double gross, double rate);
// SplitGross of a gross already at the cent (store::BookedAmount gives
// it so), which rounding again would leave as it is.
NetAndTax SplitBookedGross(double booked, double rate);

}  // namespace reports
