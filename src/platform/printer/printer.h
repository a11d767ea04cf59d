// The printer LPT1: a raw byte channel. Its destination is FINORAK_LPT1: a
// file or device (appended to), "|command" to pipe into a command, or
// "pdf:FOLDER" for one PDF file of A4 pages per print job in that folder;
// without it the bytes go to LPT1.PRN in the current directory. Nothing is
// opened before the first byte is printed.
//
// The channel collects the bytes and passes them on at every sheet end, at
// the end of each print job, before the program waits for a key and when its
// buffer is full. A failed pass-on is the result of the write that caused it
// or, when it happened in between, of the next write or flush. A destination
// that takes no byte for 30 seconds is not ready (152).
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "platform/files/files.h"

namespace platform {

// Start step: ends a job still running; the destination is looked up anew at
// the next byte.
void PrinterOpen();
// Writes bytes unchanged: 152 not ready, 160 write fault, 101 disk full, or
// the code of a destination that cannot be opened. No bytes open nothing.
// The file fault seam applies with the destination as the path (Open and
// Write, once per call).
IoResult PrinterWrite(std::string_view bytes);
// The bytes and CR LF.
IoResult PrinterWriteLn(std::string_view bytes = {});
// Passes the collected bytes on now.
IoResult PrinterFlush();
// The user is asked for a new sheet: the bytes so far are passed on. A raw
// destination gets no byte of its own for it.
IoResult PrinterSheetEnd();
// Ends the print job of one menu action: a command gets its input closed and
// is waited for (at most as long as a printer may take), so that the next
// job starts it anew; a file or device gets the bytes passed on.
// Returns 0 or the code of a delivery that failed (a PDF file that could not
// be written).
IoResult EndPrintJob();
// What a print job is, in UTF-8, for the destinations that keep it (a PDF
// file's title, author and name): the report's name, its period, the company.
struct PrintJobInfo {
    std::string name;
    std::string period;
    std::string author;
};
// Describes the running print job; its end forgets the description.
void DescribePrintJob(const PrintJobInfo& info);
// Before the program waits for a key: the bytes are passed on, a failure is
// kept for the next write.
void PrinterPassOnBeforeWait();

// ---- test seam ----
// How long a destination may take no byte; 0 sets the normal 30 seconds.
void SetPrinterPatience(int milliseconds);
// The time that names the PDF file of the next jobs; 0 takes the clock again.
void SetPdfJobTime(std::time_t time);

}  // namespace platform
