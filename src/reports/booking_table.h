// Texts shared by the pieces of the booking tables and their driver.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/files.h"
#include "platform/text.h"

namespace reports {

// The width of a printed table line behind the margin, and its rules.
inline constexpr std::int16_t kTableWidth = 88;
inline constexpr char kSingleRule = '\xc4';  // ─
inline constexpr char kDoubleRule = '\xcd';  // ═
inline constexpr char kDottedRule = '\xf9';  // ∙

// An amount with two decimals, right-aligned to width.
Text Money(double value, std::int16_t width);
// The line "TITLE (Fortsetzung...)" and the period, where accountPart is
// put inside the parentheses; its write result.
platform::IoResult ContinuationHeading(int kind, std::string_view accountPart);

}  // namespace reports
