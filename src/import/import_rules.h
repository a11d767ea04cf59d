// The rules file of the import (FINORAK.REG beside the books): how a CSV
// statement is laid out, and the rules that turn a statement line into a
// booking. Its grammar is documented in finorak-regeln(5).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "import/csv_layout.h"
#include "platform/text.h"
#include "store/setting_lines.h"

namespace import {

// One "regel": all its conditions must hold; its settings fill the booking.
struct ImportRule {
    std::string title;  // UTF-8, as written
    int line = 0;       // where it begins
    // conditions; texts folded for matching (code page 437)
    std::vector<Text> names, purposes, ibans;
    char kind = 0;  // 'E', 'A', or 0 for either
    bool amountFrom = false, amountTo = false;
    std::int64_t fromCents = 0, toCents = 0;  // on the amount without sign
    // settings
    int account = -1;  // 0..120, -1 when not given
    Text rate;         // the VAT rate as the books store it, empty when not given
    Text text;         // the booking text, empty when not given
    Text voucher;      // the voucher's prefix
};

struct ImportRules {
    CsvLayout csv;
    std::vector<ImportRule> rules;
};

// The default rules file of a data directory (DOS view).
Text DefaultRulesFile(const Text& directory);
// Reads a rules file (DOS view); a missing file gives no rules unless
// required. False with a German message naming the file, the line and what
// is wrong.
bool ReadImportRules(std::string_view dosName, bool required, ImportRules& rules,
                     std::string& message);
// The rules of the lines of a rules file; false with "Zeile N: ...".
bool ParseImportRules(const std::vector<store::SettingLine>& lines, ImportRules& rules,
                      std::string& message);

}  // namespace import
