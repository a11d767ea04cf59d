// The period of a VAT return: a month, a quarter or the year.
#pragma once

#include <cstdint>
#include <string>

namespace tax {

struct TaxPeriod {
    std::int16_t firstKey = 101, lastKey = 1231;  // day + 100 * month
    std::string name;                             // "März", "1. Quartal", "Jahr"
};

// "1".."12" (or "01"), "Q1".."Q4" and "JAHR", capitals or not; false when
// the text is none of them.
bool ReadTaxPeriod(const std::string& text, TaxPeriod& period);

}  // namespace tax
