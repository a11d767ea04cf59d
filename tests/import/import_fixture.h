// Statements and rules of the import tests, read from the files beside them.
#pragma once

#include <string>
#include <vector>

#include "import/camt_reader.h"
#include "import/csv_reader.h"
#include "import/import_rules.h"
#include "import/statement_entry.h"

namespace importtest {

// The bytes of a file in tests/import/statements.
std::string Statement(const std::string& name);
// The full path of that file.
std::string StatementPath(const std::string& name);

struct CamtRead {
    bool read = false;
    std::string message;
    import::CamtResult result;
    std::vector<import::StatementEntry> entries;
};
CamtRead ReadCamtBytes(const std::string& bytes);

struct CsvRead {
    bool read = false;
    std::string message;
    std::vector<import::StatementEntry> entries;
};
CsvRead ReadCsvBytes(const std::string& bytes, const import::CsvLayout& layout,
                     std::int16_t year = 2024);

// The rules of a rules text; fails the test when they do not read.
import::ImportRules RulesOf(const std::string& text);
// The message for a rules text that must not read.
std::string RulesFault(const std::string& text);

}  // namespace importtest
