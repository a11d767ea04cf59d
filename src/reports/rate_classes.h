// The rate classes of the income table: 0 %, the reduced and the full rate
// of the master data. A rate within a hundredth of a class rate belongs to
// it, the reduced rate first.
#pragma once

namespace reports {

enum class RateClass { None, Zero, Reduced, Full };

RateClass RateClassOf(double rate, double reduced, double full);

}  // namespace reports
