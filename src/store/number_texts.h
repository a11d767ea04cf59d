// Number texts: the readers that turn a text into a value and the writers
// that give the texts of the screen and the printer.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/text.h"

namespace store {

// Whole number, "$" for hexadecimal; false and 0 when the text does not read.
bool ParseInteger(std::string_view text, std::int32_t& value);
// Decimal number with optional exponent; false and 0 when it does not read.
bool ParseDecimal(std::string_view text, double& value);
// The decimal number of a text, 0 when it does not read.
double DecimalOrZero(std::string_view text);
// Amounts of the books stay below ten thousand million; a bigger one, which
// only another program can have stored, would carry every sum past what a
// number holds.
constexpr double kAmountLimit = 1e10;
// ParseDecimal for an amount: false as well for a magnitude of kAmountLimit
// or more.
bool ParseAmount(std::string_view text, double& value);
// A gross amount as the books count it: its value rounded to the cent,
// halves away from zero, or 0 when the text is no amount (such a booking is
// faulty and adds nothing to any sum).
double BookedAmount(std::string_view text);
// count copies of ch, at most 90; none for count <= 0.
Text Replicate(std::int16_t count, char ch);
// text followed by blanks up to width characters; a longer text stays whole.
Text Padded(Text text, std::size_t width);
// Padded's text appended to line.
void AppendPadded(Text& line, std::string_view text, std::size_t width);
// Right-aligned decimal text of value; never cut.
Text IntToText(std::int32_t value, std::int16_t width);
// Right-aligned fixed-point text with decimals digits, rounded half away from
// zero on the value's shortest decimal form.
Text RealToText(double value, std::int16_t width, std::int16_t decimals);
// RealToText's text appended to text, for lines built of many amounts.
void AppendRealText(Text& text, double value, std::int16_t width, std::int16_t decimals);
// ParseInteger, ParseDecimal and RealToText by their general conversions
// alone, which the quick ways for common texts and amounts must match byte
// for byte.
bool ParseIntegerGeneral(std::string_view text, std::int32_t& value);
bool ParseDecimalGeneral(std::string_view text, double& value);
Text RealToTextGeneral(double value, std::int16_t width, std::int16_t decimals);
// The value rounded to decimals places by the rule of RealToText, so that a
// rounded amount is the one the texts show: 0.535 gives 0.54.
double RoundDecimal(double value, std::int16_t decimals);
// The magnitude of RealToText(value, 0, decimals) as a whole number, its
// last decimals digits behind the point, by the quick way for values far
// from a rounding boundary (decimals 0..6); false where only the general
// conversion can tell, or for a value that is no finite number.
bool QuickFixedDigits(double value, std::int16_t decimals, std::uint64_t& number);

}  // namespace store
