// One statement file read whole, whatever its form: camt.053 or CSV by its
// content.
#pragma once

#include <cstdint>
#include <string>

#include "import/camt_reader.h"
#include "import/import_rules.h"
#include "import/statement_entry.h"

namespace import {

// Reads the file and hands each entry to take; camt gets the statements'
// balances. False with a German message naming the file, or with message
// as take left it when take stopped the reading.
bool ReadStatement(const std::string& utf8Name, const ImportRules& rules, std::int16_t booksYear,
                   const EntryTaker& take, CamtResult& camt, std::string& message);

}  // namespace import
