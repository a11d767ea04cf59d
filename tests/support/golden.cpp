/*
 * Compares what a test produced with a stored text beside its source and reports a mismatch line
 * by line. The Expect functions choose the path and the kind; Compare then either rewrites the
 * stored file or reads it and fails the test with the result of LineDifference. The kind affects
 * only how lines are shown and columns counted, not what counts as equal.
 */
#include "support/golden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminal/script_backend.h"
#include "support/test_support.h"

namespace testsupport {

namespace {

constexpr int kShownDifferences = 12;

bool Updating() {
    const char* value = std::getenv(kUpdateGoldenVariable);
    return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

std::filesystem::path GoldenPath(const std::source_location& where, std::string_view name,
                                 const char* extension) {
    std::filesystem::path source = where.file_name();
    // A relative source path is anchored at the source tree, because the test may run in another
    // current directory, such as a TempDir.
    if (source.is_relative()) source = std::filesystem::path(FINORAK_SOURCE_DIR) / source;
    return source.parent_path() / "golden" / (std::string(name) + extension);
}

// Keeps the '\n' in its piece, so texts that differ only in a line end still differ in a line.
// Empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without '\n' ends at the last byte: in "a\nb" start is 2, end becomes 2 and
        // the piece is "b".
        if (end == std::string::npos) end = text.size() - 1;
        lines.push_back(text.substr(start, end + 1 - start));
        start = end + 1;
    }
    return lines;
}

// Printer bytes as UTF-8: a control code as its control picture (␛ for Esc,
// ␍␊ for a line end), every other byte as its code page 437 glyph.
std::string Printed(const std::string& line) {
    std::string out;
    for (unsigned char c : line) {
        // The control pictures follow the code order, so 0x1B becomes U+241B; 0x7F lies outside
        // that run and needs its own case.
        if (c < 0x20)
            platform::AppendUtf8(out, U'\u2400' + c);
        else if (c == 0x7F)
            platform::AppendUtf8(out, U'\u2421');
        else
            out += platform::Cp437ToUtf8(std::string(1, static_cast<char>(c)));
    }
    return out;
}

std::string Shown(const std::string& line, GoldenKind kind) {
    if (kind == GoldenKind::Bytes) return Printed(line);
    // A missing line end is spelled out, since it may be the whole difference.
    return line.empty() || line.back() != '\n' ? line + " (no line end)"
                                               : line.substr(0, line.size() - 1);
}

// The 1-based screen column (printer: byte) where two lines first differ.
int FirstDifferentColumn(const std::string& a, const std::string& b, GoldenKind kind) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    // Two hex digits make one cell: a first difference at byte 5 lies in cell 5 / 2 + 1 = 3.
    if (kind == GoldenKind::Attributes) return static_cast<int>(i / 2) + 1;
    if (kind == GoldenKind::Bytes) return static_cast<int>(i) + 1;
    int column = 1;
    // Only bytes that start a UTF-8 character move the column. For "Bü" against "Bö" the shared
    // bytes are B and the lead byte, so i is 2 and column reaches 3; the continuation byte at i
    // then takes it back to 2.
    for (std::size_t k = 0; k < i; ++k)
        if ((static_cast<unsigned char>(a[k]) & 0xC0) != 0x80) ++column;
    // Inside a multi-byte character the column is that character's.
    if (i < a.size() && (static_cast<unsigned char>(a[i]) & 0xC0) == 0x80) --column;
    return column;
}

// Compares actual with the file, or writes it when updating; a failure names
// the file and shows the difference.
void Compare(const std::filesystem::path& path, const std::string& actual, GoldenKind kind,
             const std::source_location& where) {
    if (Updating()) {
        std::filesystem::create_directories(path.parent_path());
        WriteFile(path, actual);
        return;
    }
    if (!std::filesystem::exists(path)) {
        ADD_FAILURE_AT(where.file_name(), where.line())
            << path.string() << " is missing; " << kUpdateGoldenVariable << "=1 writes it";
        return;
    }
    std::string difference = LineDifference(ReadFile(path), actual, kind);
    if (!difference.empty())
        ADD_FAILURE_AT(where.file_name(), where.line())
            << "differs from " << path.string() << " (" << kUpdateGoldenVariable
            << "=1 rewrites it):\n"
            << difference;
}

}  // namespace

std::string LineDifference(const std::string& expected, const std::string& actual,
                           GoldenKind kind) {
    if (expected == actual) return {};
    std::vector<std::string> want = Lines(expected), got = Lines(actual);
    std::string out;
    int shown = 0, hidden = 0;
    // Running to the longer text shows its surplus lines against "(none)". Lines are paired by
    // number, so one inserted line can make those after it differ too.
    std::size_t count = std::max(want.size(), got.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string* w = i < want.size() ? &want[i] : nullptr;
        const std::string* g = i < got.size() ? &got[i] : nullptr;
        if (w && g && *w == *g) continue;
        // From here on differences are only counted: 25 differing rows give 12 shown and 13 more.
        if (shown == kShownDifferences) {
            ++hidden;
            continue;
        }
        ++shown;
        char number[24];
        std::snprintf(number, sizeof number, "%4zu", i + 1);
        out += std::string(number) + " expected: " + (w ? "|" + Shown(*w, kind) + "|" : "(none)");
        if (w && g)
            out += "  (from column " + std::to_string(FirstDifferentColumn(*w, *g, kind)) + ")";
        out += "\n     actual:   " + (g ? "|" + Shown(*g, kind) + "|" : "(none)") + "\n";
    }
    if (hidden > 0) out += "     and " + std::to_string(hidden) + " more differing lines\n";
    return out;
}

void ExpectScreen(std::string_view name, std::source_location where) {
    Compare(GoldenPath(where, name, ".screen"), platform::ScreenText(), GoldenKind::ScreenText,
            where);
    std::filesystem::path attributes = GoldenPath(where, name, ".attr");
    if (std::filesystem::exists(attributes))
        Compare(attributes, platform::ScreenAttributes(), GoldenKind::Attributes, where);
}

void ExpectPrinted(std::string_view name, const std::string& bytes, std::source_location where) {
    Compare(GoldenPath(where, name, ".prn"), bytes, GoldenKind::Bytes, where);
}

void ExpectText(std::string_view fileName, const std::string& text, std::source_location where) {
    Compare(GoldenPath(where, fileName, ""), text, GoldenKind::ScreenText, where);
}

}  // namespace testsupport
