// The ESC/P printer: turns the byte stream of an Epson-compatible
// dot-matrix printer into sheets. The bytes may come in any pieces, a
// command split between two pieces included; no stream can stop it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/printer/escp_page.h"

namespace platform {

struct EscpPrinter {
    std::vector<EscpPage> pages;            // sheets that came out, first to last
    EscpPage page;                          // the sheet in the printer
    int linesPerSheet = kEscpLinesPerPage;  // the sheet comes out after its last line
    int line = 0;                           // print line on the sheet, 0-based
    int x = 0;                              // head position on the line, 1/360 inch
    int pitch = 36;                         // cell width at the selected pitch (36 = 10 cpi)
    bool condensed = false;                 // SI: narrower cells at 10 and 12 cpi
    bool doubleWidth = false;               // ESC W: cells twice as wide
    std::uint8_t style = 0;                 // EscpStyle bits for the next characters
    std::string pending;                    // a command whose bytes have not all come yet
};

// A printer without sheets, in its power-on state, with paper of that many
// lines (continuous paper of 11 inches unless told).
void EscpStart(EscpPrinter& printer, int linesPerSheet = kEscpLinesPerPage);
// The sheets that came out are taken away and the next job starts at the
// top of a new sheet; the printer keeps its pitch and print styles, as one
// left switched on between two printouts does.
void EscpNextJob(EscpPrinter& printer);
// Prints bytes.
void EscpFeed(EscpPrinter& printer, std::string_view bytes);
// The user puts in a new sheet: the sheet in the printer comes out.
void EscpSheetEnd(EscpPrinter& printer);
// The end of the stream: an unfinished command is dropped and the sheet in
// the printer comes out.
void EscpFinish(EscpPrinter& printer);

}  // namespace platform
