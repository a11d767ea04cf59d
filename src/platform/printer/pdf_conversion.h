// Saved printer bytes (an LPT1.PRN full of earlier printouts) as one PDF
// file, for the converter program. The input is read in pieces and every
// page written as it comes out, so that no input is too long for memory.
#pragma once

#include <string>

#include "platform/files/files.h"

namespace platform {

enum class ConversionFault {
    None,
    InputMissing,
    InputIsFolder,
    InputUnreadable,  // cannot be opened, or a read failed
    NothingPrinted,   // not one character on paper: no file is written
    OutputIsInput,
    TooManyPages,  // more than a PDF file holds
    FontMissing,
    PdfFailed,     // the PDF library gave up
    OutputFailed,  // code tells why
};

struct Conversion {
    ConversionFault fault = ConversionFault::None;
    IoResult code = 0;  // for OutputFailed
};

// Renders input as the A4 pages the printer would have printed, a new page
// at every form feed and after 66 lines (continuous paper). output "-" is
// standard output; a device or pipe is written straight; a regular file
// (through its links) is replaced whole when the PDF is complete, and is
// left as it was on every failure.
Conversion ConvertPrinterFile(const std::string& input, const std::string& output);

}  // namespace platform
