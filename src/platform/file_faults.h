// The fault seam of the file services, for the services themselves: every
// operation asks it first.
#pragma once

#include <string_view>

#include "platform/files.h"

namespace platform {

// True when operation op on hostPath is to fail now; code is then its result.
bool TakeFileFault(FileOp op, std::string_view hostPath, IoResult& code);
// Ends the process when a crash is planned right after op on hostPath.
void CrashIfPlanned(FileOp op, std::string_view hostPath);

}  // namespace platform
