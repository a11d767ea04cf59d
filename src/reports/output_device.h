// The device the reports go to.
#pragma once

#include <cstdint>

#include "platform/text.h"

namespace reports {

// "CON" for the screen, "LPT1" for the printer.
extern Text OutputDevice;
// Report lines per page: 23 on the screen, 63 on the printer.
extern std::int16_t PageLength;

}  // namespace reports
