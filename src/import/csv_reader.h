// Bank statements as CSV, read through libcsv in pieces: quoted fields with
// separators and line breaks inside are one field.
#pragma once

#include <cstdint>
#include <string>

#include "import/csv_layout.h"
#include "import/statement_entry.h"

namespace import {

// Reads every line of the statement by the layout and hands it to take as
// an entry. booksYear places two-digit years in its century. False with a
// German message when the file does not match the layout; entries already
// taken must then be dropped.
bool ReadCsv(const ByteSource& source, const CsvLayout& layout, std::int16_t booksYear,
             const EntryTaker& take, std::string& message);

}  // namespace import
