// The fault seam of the file services, for the services themselves: every
// operation asks it first.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/files.h"

namespace platform {

// True when operation op on hostPath is to fail now; code is then its result.
bool TakeFileFault(FileOp op, std::string_view hostPath, IoResult& code);
// Ends the process when a crash is planned right after op on hostPath, or a
// torn write has just put its part onto the disk.
void CrashIfPlanned(FileOp op, std::string_view hostPath);
// How many of size bytes the write that the seam has just let through is to
// put on the disk: all, or half of them when a torn write is planned there.
std::size_t BytesToWrite(std::size_t size);

}  // namespace platform
