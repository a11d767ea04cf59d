/*
 * Brings the modules to their start state in one call: keys and screen first, then the arguments,
 * the start steps that may read them, and last the report settings.
 */
#include "support/fresh_program.h"

#include <string>
#include <vector>

#include "frame/program.h"
#include "platform/system.h"
#include "reports/output_device.h"
#include "reports/report_period.h"
#include "support/test_support.h"

namespace testsupport {

void StartFreshProgram(std::string_view keys, std::string_view firstArgument) {
    UseKeys(keys);
    std::string program = "finorak", argument(firstArgument);
    std::vector<char*> argv{program.data()};
    if (!argument.empty()) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The closing null is not counted: with one argument, argv holds 3 entries and 2 is passed.
    platform::SetArguments(static_cast<int>(argv.size()) - 1, argv.data());
    frame::StartModules();
    reports::SelectOutputDevice(false);
    reports::SetReportPeriod(false);
}

}  // namespace testsupport
