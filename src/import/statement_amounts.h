// Amounts of a statement in whole cents, read from the bank's texts and
// written as the books' gross amount field holds them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace import {

// A signed decimal amount with at most two decimals ("1234.5", "-12,00",
// "1.234,56"): decimal is the decimal mark, grouping the mark between
// thousands that is skipped (0 for none). Blanks around it and a leading
// '+' are allowed. False when the text is no such amount or beyond a
// hundred billion.
bool ParseCents(std::string_view text, char decimal, char grouping, std::int64_t& cents);
// "1234.56": the books' form of an amount without sign.
Text GrossText(std::int64_t cents);
// "1.234,56" with its sign, for messages.
std::string AmountInWords(std::int64_t cents);

}  // namespace import
