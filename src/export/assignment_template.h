// A starting account assignment for a chart: the header lines, a line for
// every named account and money account with its name as a comment, the
// numbers left for the user to fill in.
#pragma once

#include <string>

#include "store/records.h"

namespace exports {

// chart is "SKR03" or "SKR04". The first money account named like a cash
// box and the first other one get the chart's usual numbers for cash and
// bank, the transit account the chart's money in transit.
std::string AssignmentTemplate(const store::MasterDataRecord& master, const std::string& chart);

}  // namespace exports
