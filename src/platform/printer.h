// The printer LPT1: a raw byte channel opened once at start. Its destination
// is FINORAK_LPT1: a file or device (appended to), or "|command" to pipe into
// a command; without it the bytes go to LPT1.PRN in the current directory.
#pragma once

#include <string_view>

#include "platform/files.h"

namespace platform {

// Opens the channel (start step); a failure is kept and returned by the writes.
IoResult PrinterOpen();
// Writes bytes unchanged: 152 not ready, 160 write fault, 101 disk full.
IoResult PrinterWrite(std::string_view bytes);
IoResult PrinterWriteLn(std::string_view bytes = {});

}  // namespace platform
