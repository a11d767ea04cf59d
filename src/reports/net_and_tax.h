// How a gross amount splits into net and tax: one rule for every table,
// sum and export.
#pragma once

namespace reports {

struct NetAndTax {
    double net;
    double tax;
};

// net = gross / (1 + rate / 100) rounded to whole cents, halves away from
// zero on the decimal value; tax = gross - net, not rounded again.
NetAndTax SplitGross(double gross, double rate);

}  // namespace reports
