// The plain-text settings files beside the books (the rules of the import,
// the account assignment of the export): lines of words, "#" starts a
// comment, a value with blanks stands in double quotes (a quote inside it
// doubled), keywords are read without regard to case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace store {

struct SettingLine {
    int number = 0;                  // 1 for the file's first line
    std::vector<std::string> words;  // never empty; quotes removed
};

// The lines of text that hold words, comments and blank lines left out;
// false with "Zeile N: ..." in message on a quote that is not closed.
bool SplitSettingLines(std::string_view text, std::vector<SettingLine>& lines,
                       std::string& message);
// Reads the named file (DOS view) and splits it; found is false when the
// file or its folder does not exist, which is a fault only when the file is
// required ("NAME: nicht gefunden" and the hint, if any). False with a
// German message when it cannot be read or does not split.
bool ReadSettingFile(std::string_view dosName, bool required, std::string_view missingHint,
                     std::vector<SettingLine>& lines, bool& found, std::string& message);
// "NAME: what", the form of every message about a settings file.
std::string FileMessage(std::string_view dosName, std::string_view what);
// Whether a word is the keyword, capitals or not (ASCII letters).
bool IsKeyword(std::string_view word, std::string_view keyword);
// "Zeile N: what", the form of every message about a settings line.
std::string LineMessage(int number, std::string_view what);

}  // namespace store
