// Texts shared by the pieces of the booking tables and their driver.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/files/files.h"
#include "platform/text.h"
#include "reports/print_lines.h"

namespace reports {

// The width of a printed table line behind the margin.
inline constexpr std::int16_t kTableWidth = 88;
// The line "TITLE (Fortsetzung...)" and the period, where accountPart is
// put inside the parentheses; its write result.
platform::IoResult ContinuationHeading(int kind, std::string_view accountPart);

}  // namespace reports
