// Texts shared by the export writers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "export/export_booking.h"
#include "platform/text.h"

namespace exports {

// An amount with two decimals and a decimal comma ("1234,50").
std::string DecimalComma(double value, int decimals = 2);
// DecimalComma's text appended to out.
void AppendDecimalComma(std::string& out, double value, int decimals = 2);
// An amount with two decimals and the point given, appended to out: the
// text of RealToText with that point.
void AppendAmount(std::string& out, double value, char point);
// A value written with as few decimals as it needs, with a decimal comma
// ("7", "7,5").
std::string ShortDecimalComma(double value);
// "Einnahme" for kind E, "Ausgabe" for kind A, otherwise the kind as stored.
std::string KindInWords(const ExportBooking& booking);
// The decimal digits of a whole number, with its sign, appended.
void AppendNumber(std::string& out, std::int32_t value);

// Windows-1252 form of a text of the books (code page 437); a character
// that Windows-1252 lacks becomes "?", control bytes stay as they are.
std::string Cp1252OfCp437(std::string_view cp437);
// Whether a byte of the books is a letter or digit in any language.
bool IsLetterOrDigit(char cp437);

}  // namespace exports
