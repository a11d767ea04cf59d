// A whole program as its start leaves it, for tests that need more than one
// module: one call instead of each fixture resetting its own part.
#pragma once

#include <string_view>

namespace testsupport {

// The script backend with these keys and a blank screen, firstArgument
// (empty: none) as the only command-line argument, then the program's own
// start steps up to the frame's exit step and the output device and report
// period at their start values: every module as at the start, no data file
// open. What the test sets around the program stays: the date, injected
// file faults, the printer's destination. The MasterData block is the
// test's to provide (MasterDataInMemory).
void StartFreshProgram(std::string_view keys = {}, std::string_view firstArgument = {});

}  // namespace testsupport
