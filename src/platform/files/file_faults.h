// The fault seam of the file services, for the services themselves: every
// operation asks it first.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/files/files.h"

namespace platform {

// True when operation op on hostPath is to fail now; code is then its result.
bool TakeFileFault(FileOp op, std::string_view hostPath, IoResult& code);
// Ends the process when a crash is planned right after op on hostPath, or a
// torn write has just put its part onto the disk.
void CrashIfPlanned(FileOp op, std::string_view hostPath);
// How many of size bytes the write that the seam has just let through is to
// put on the disk: all, or half of them when a torn write is planned there.
std::size_t BytesToWrite(std::size_t size);
// While a power cut is planned: keeps what the size bytes at offset of the
// file open as fd (hostPath) hold before a write over them, and forgets what
// it kept for hostPath once that file is synced.
void KeepForPowerCut(int fd, std::string_view hostPath, long long offset, std::size_t size);
void SyncedForPowerCut(std::string_view hostPath);

}  // namespace platform
