// The evaluations of the bookings within the report period: the booking
// tables, the account sums and the total result.
#pragma once

#include "reports/evaluation_state.h"

namespace reports {

// Runs the whole evaluation and comes back to the menu.
void EvaluationReport(EvaluationMode mode);

}  // namespace reports
