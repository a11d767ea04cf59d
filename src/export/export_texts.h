// Texts shared by the export writers.
#pragma once

#include <cstdint>
#include <string>

#include "export/export_booking.h"

namespace exports {

// An amount with two decimals and a decimal comma ("1234,50").
std::string DecimalComma(double value, int decimals = 2);
// A value written with as few decimals as it needs, with a decimal comma
// ("7", "7,5").
std::string ShortDecimalComma(double value);
// "Einnahme" for kind E, "Ausgabe" for kind A, otherwise the kind as stored.
std::string KindInWords(const ExportBooking& booking);

}  // namespace exports
