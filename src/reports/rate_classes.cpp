/*
 * Sorts a rate into the first class that fits; everything below 0.005, negative rates too, is Zero
 * whatever the class rates are.
 */
#include "reports/rate_classes.h"

namespace reports {

namespace {

bool Near(double rate, double classRate) {
    // Both limits are open: for 7, a rate of 7.005 fits and 7.02 does not.
    return classRate - 0.01 < rate && rate < classRate + 0.01;
}

}  // namespace

RateClass RateClassOf(double rate, double reduced, double full) {
    if (rate < 0.005) return RateClass::Zero;
    if (Near(rate, reduced)) return RateClass::Reduced;
    if (Near(rate, full)) return RateClass::Full;
    return RateClass::None;
}

}  // namespace reports
