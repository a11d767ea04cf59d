// Report lines on the current device: texts, the printer's left margin,
// rules, and the pause between tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/files/files.h"
#include "platform/text.h"

namespace reports {

// The line end of every report line.
inline constexpr std::string_view kLineEnd = "\r\n";
// The rules of the reports, in code page 437.
inline constexpr char kSingleRule = '\xc4';  // ─
inline constexpr char kDoubleRule = '\xcd';  // ═
inline constexpr char kDottedRule = '\xf9';  // ∙

// An amount with two decimals, right-aligned to width.
Text Money(double value, std::int16_t width);
// Money's text appended to line.
void AppendMoney(Text& line, double value, std::int16_t width);

// Writes the text unchanged, no line end added: on the screen through the
// console (result 0), on the printer to its channel (the I/O result).
platform::IoResult PrintText(std::string_view text);
// A line that holds texts of the files (names, vouchers, booking texts) and
// its line end: no byte of those texts acts as a control code. On the screen
// each shows its glyph, on the printer a control byte prints as a blank.
platform::IoResult PrintStoredLine(std::string_view text);
// The same without a line end.
platform::IoResult PrintStored(std::string_view text);
// A line made ahead, perhaps on a helper, from text[begin] to its end: on
// the printer it is made the printer's bytes, its control bytes blanked as
// PrintStoredLine blanks them and its line end added.
void FinishMadeLine(Text& text, std::size_t begin);
// Made lines as PrintStoredLine prints them: on the printer any number of
// them one after the other, on the screen one; failures are ignored.
void PrintMadeLines(std::string_view lines);
// The bytes printed so far reach the printer now, so that the result tells
// whether they did; 0 on the screen.
platform::IoResult PassOnPrinted();
// 7 blanks on the printer, nothing on the screen.
std::string_view MarginText();
// MarginText as a text of its own.
Text PrintMargin();
// A rule and a line end: 79 copies of ch on the screen whatever the width,
// the margin and width copies on the printer. Failures are ignored.
void PrintRule(std::int16_t width, char ch);
// The end of a table: on the printer three line ends and the request for a
// new sheet; then one key, whatever it is; then a clear screen (printer) or
// three empty lines (screen).
void TablePause();
// Names the print job after the report (code page 437): a PDF printout
// takes the name, the report period and the company as its title and author.
void NamePrintJob(std::string_view report);
// Every request for a new sheet passes here: the printer's sheet ends, and
// the request shows on the screen.
void RequestNewSheet(std::string_view request);

}  // namespace reports
