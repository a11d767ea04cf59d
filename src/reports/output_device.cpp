#include "reports/output_device.h"

namespace reports {

Text OutputDevice = "CON";
std::int16_t PageLength = 23;

}  // namespace reports
