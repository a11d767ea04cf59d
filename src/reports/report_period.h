// The period the evaluations cover.
#pragma once

#include <cstdint>

#include "platform/text.h"

namespace reports {

struct ReportPeriodState {
    Text FirstDay;  // "TT.MM."
    Text LastDay;
    std::int16_t FirstKey;  // day + 100 * month
    std::int16_t LastKey;
};
extern ReportPeriodState ReportPeriod;

}  // namespace reports
