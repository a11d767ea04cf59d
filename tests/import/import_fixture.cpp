#include "import/import_fixture.h"

#include <gtest/gtest.h>

#include "import/statement_file.h"
#include "store/setting_lines.h"
#include "support/test_support.h"

namespace importtest {

std::string StatementPath(const std::string& name) {
    return std::string(FINORAK_SOURCE_DIR) + "/tests/import/statements/" + name;
}

std::string Statement(const std::string& name) {
    std::string bytes = testsupport::ReadFile(StatementPath(name));
    EXPECT_FALSE(bytes.empty()) << name;
    return bytes;
}

CamtRead ReadCamtBytes(const std::string& bytes) {
    CamtRead out;
    out.read = import::ReadCamt(
        import::SourceOfBytes(bytes), out.result,
        [&out](const import::StatementEntry& e) {
            out.entries.push_back(e);
            return true;
        },
        out.message);
    return out;
}

CsvRead ReadCsvBytes(const std::string& bytes, const import::CsvLayout& layout, std::int16_t year) {
    CsvRead out;
    out.read = import::ReadCsv(
        import::SourceOfBytes(bytes), layout, year,
        [&out](const import::StatementEntry& e) {
            out.entries.push_back(e);
            return true;
        },
        out.message);
    return out;
}

import::ImportRules RulesOf(const std::string& text){std::vector<store::SettingLine> lines;
std::string message;
import::ImportRules rules;
EXPECT_TRUE(store::SplitSettingLines(text, lines, message)) << message;
EXPECT_TRUE(import::ParseImportRules(lines, rules, message)) << message;
return rules;
}  // namespace importtest

std::string RulesFault(const std::string& text) {
    std::vector<store::SettingLine> lines;
    std::string message;
    import::ImportRules rules;
    if (!store::SplitSettingLines(text, lines, message)) return message;
    EXPECT_FALSE(import::ParseImportRules(lines, rules, message)) << text;
    return message;
}

}  // namespace importtest
