// The kinds of destination behind the printer channel, for the channel and
// the kinds themselves. The channel collects the bytes; a kind opens its
// destination at the first byte of a job, takes the collected bytes, marks
// sheet ends where its destination knows sheets, and ends the job.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/files.h"
#include "platform/printer/printer.h"

namespace platform {

struct PrinterDestination {
    // True when this kind serves the destination text.
    bool (*serves)(const std::string& destination);
    // Opens the destination; 0 or the code of the failure.
    IoResult (*open)(const std::string& destination);
    // Passes bytes on to the open destination; 0 or the code of the failure.
    IoResult (*take)(std::string_view bytes);
    // A new sheet begins; nullptr for a destination of raw bytes.
    IoResult (*sheetEnd)();
    // Ends the job in order: everything taken is delivered, nothing stays
    // open; 0 or the code of a delivery that failed.
    IoResult (*endJob)();
    // Gives the job up after a failure: nothing stays open, nothing is awaited.
    void (*abandon)();
};

extern const PrinterDestination FileDestination;
extern const PrinterDestination CommandDestination;
extern const PrinterDestination PdfDestination;

// The printer file in the current folder when FINORAK_LPT1 names no destination.
constexpr const char* kDefaultPrinterFile = "LPT1.PRN";
// Whether FINORAK_LPT1 names the destination.
bool NamedPrinterDestination();

// What the running job was described as; empty texts when it was not.
const PrintJobInfo& RunningJob();

// Milliseconds a destination may take no byte before it counts as not ready.
int PrinterPatience();
// Writes all bytes to fd, waiting at most the patience for each byte to be
// taken: 0, 152 when the time ran out, else the code of the failure; error is
// then the errno (0 for the time limit). fd does not block, so that a
// destination that stops taking bytes cannot hold the program longer than
// the patience: each destination opens it so.
IoResult PassOnPatiently(int fd, std::string_view bytes, int& error);

}  // namespace platform
