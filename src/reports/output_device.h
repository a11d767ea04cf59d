// The device the reports go to, and the printer's initialisation.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/text.h"

namespace reports {

// "CON" for the screen, "LPT1" for the printer.
extern Text OutputDevice;
// Report lines per page: 23 on the screen, 63 on the printer.
extern std::int16_t PageLength;

// True while the reports go to the printer.
bool ToPrinter();

// Without ask: the screen, silently. With ask: the device dialog; the
// printer is initialised at once, and a printer that fails is shown in the
// ErrorBox and gives the screen again.
void SelectOutputDevice(bool ask);
// The bytes of a "/"-separated list of decimal codes (at most 80 characters
// of it are read): the low eight bits of each code, 0 for a code that does
// not read as a 16-bit whole number.
Text ParsePrinterCodes(std::string_view codes);

}  // namespace reports
