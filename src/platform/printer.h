// The printer LPT1: a raw byte channel opened once at start. Its destination
// is FINORAK_LPT1: a file or device (appended to), or "|command" to pipe into
// a command; without it the bytes go to LPT1.PRN in the current directory.
#pragma once

#include <string_view>

#include "platform/files.h"

namespace platform {

// Opens the channel (start step); a channel already open is closed first and
// its command waited for. A failed open gives 152 (101 on a full disk).
IoResult PrinterOpen();
// Writes bytes unchanged: 152 not ready, 160 write fault, 101 disk full.
// While the channel is not open every write tries to open it first, so a
// printer that comes later is used; no bytes only open it. The file fault
// seam applies with the destination as the path (Open and Write).
IoResult PrinterWrite(std::string_view bytes);
// The bytes and CR LF.
IoResult PrinterWriteLn(std::string_view bytes = {});

}  // namespace platform
