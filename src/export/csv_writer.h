// The bookings as a table for German spreadsheets: UTF-8 with a byte order
// mark, semicolons, CR LF, decimal commas, dates as TT.MM.JJJJ.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "export/export_booking.h"
#include "export/export_texts.h"
#include "store/records.h"

namespace exports {

// The start of such a file: the byte order mark.
std::string CsvStart();
// One row; a field is quoted, its quotes doubled, where it holds a
// semicolon, a quote or a line end.
void AppendCsvRow(std::string& out, std::initializer_list<std::string> fields);

// A text from the books for a spreadsheet: one that it would take for a
// formula gets an apostrophe in front, so that it stays text.
std::string SpreadsheetText(std::string utf8);

// The whole file, header row first, written to out.
void CsvOfBookings(const std::vector<ExportBooking>& bookings,
                   const store::MasterDataRecord& master, std::int16_t year, TextWriter& out);

}  // namespace exports
