// The dialog that asks for the year to be booked.
#pragma once

#include <cstdint>

#include "platform/text.h"

namespace frame {

// Sets Year and YearText.
void YearPrompt();
// The year of an entry at the year prompt (empty: today's; two digits 89..99
// and 00..88 in their century), or false when the entry is refused.
bool YearOfEntry(const Text& line, std::int32_t today, std::int32_t& year);

}  // namespace frame
