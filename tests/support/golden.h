// Golden files: the exact screen or printer bytes a test expects, kept in
// the folder golden/ beside the test's source file.
//
//   NAME.screen  the 25 screen rows as UTF-8, trailing blanks cut
//   NAME.attr    optional: the attribute bytes, 25 rows of 80 hex pairs;
//                compared only where the file exists
//   NAME.prn     the raw bytes sent to the printer
//   any other    a text file a program wrote, named whole
//
// A difference fails the test with the differing rows or lines side by side.
// With FINORAK_UPDATE_GOLDEN=1 in the environment the files are written from
// what the test produced instead (an .attr file only where one exists; an
// empty one starts the layer).
#pragma once

#include <source_location>
#include <string>
#include <string_view>

namespace testsupport {

// The name of the variable that turns comparing into rewriting.
constexpr const char* kUpdateGoldenVariable = "FINORAK_UPDATE_GOLDEN";

// The current screen against golden/NAME.screen (and golden/NAME.attr).
void ExpectScreen(std::string_view name,
                  std::source_location where = std::source_location::current());
// Printer bytes against golden/NAME.prn.
void ExpectPrinted(std::string_view name, const std::string& bytes,
                   std::source_location where = std::source_location::current());

// A text (UTF-8 lines) against golden/FILENAME.
void ExpectText(std::string_view fileName, const std::string& text,
                std::source_location where = std::source_location::current());

// How the lines of a golden file are shown in a difference.
enum class GoldenKind {
    ScreenText,  // UTF-8 rows; the first differing column is named
    Attributes,  // rows of hex pairs; the first differing cell is named
    Bytes,       // printer bytes, shown as code page 437 with visible control codes;
                 // the first differing byte is named
};
// The readable difference of two texts line by line: empty when they are
// equal, else the differing lines, numbered from 1.
std::string LineDifference(const std::string& expected, const std::string& actual, GoldenKind kind);

}  // namespace testsupport
