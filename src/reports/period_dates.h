// The days of a period as typed and as keys, without a dialog: shared by the
// report period and the programs without a screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/text.h"

namespace reports {

// The characters of a day: TT.MM.
inline constexpr std::size_t kPeriodDateLength = 6;
// Completes a typed day (at most its first 6 characters count) to TT.MM.:
// "1.1" becomes "01.01.", "15.3" "15.03.", "12.1." "12.01.". Its key, or 0
// when it cannot be completed to a day 1..31 of a month 1..12.
std::int16_t CompletePeriodDate(Text& text);
// The key of a booking date TT.MM.; a part that does not read counts as 0.
std::int16_t PeriodKey(std::string_view date);

}  // namespace reports
