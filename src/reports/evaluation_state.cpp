/*
 * Gives the evaluation's shared state its one storage, with sums starting at zero.
 */
#include "reports/evaluation_state.h"

namespace reports {

std::int16_t ChosenAccount = 0;
Amounts TableTotals[2];
Amounts AccountTotals[store::kAccountCount];
Amounts RateTotals[3];
ClassRates RateClasses;
std::uint8_t LineCount = 0;

}  // namespace reports
