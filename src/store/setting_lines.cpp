/*
 * Turns a settings file into numbered lists of words. ReadSettingFile loads the bytes, tells a
 * missing file from an unreadable one and hands the text to SplitSettingLines, which cuts it at
 * line feeds and lets SplitLine take each piece apart. A message grows on its way up: first the
 * line number is put in front, then the file name.
 */
#include "store/setting_lines.h"

#include "platform/cp437.h"
#include "platform/files/files.h"
#include "store/change_log_file.h"

namespace store {

namespace {

// The carriage return counts as a blank, so a file with CR LF line ends leaves no stray character
// on its last word.
bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; }

char Lower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

// The words of one line; false on a quote not closed before the line ends.
bool SplitLine(std::string_view line, std::vector<std::string>& words) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        // The unquoted loop below stops at "#" too, so a#b gives the word a and the rest is
        // comment; inside quotes "#" is an ordinary character.
        if (line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '"') {
                    // A doubled quote stands for one and does not end the value: "a""b" reads as
                    // a"b.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        word += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                word += line[i++];
            }
            if (!closed) return false;
        } else {
            while (i < line.size() && !IsBlank(line[i]) && line[i] != '#' && line[i] != '"')
                word += line[i++];
        }
        // An empty pair of quotes arrives here as an empty word and is kept, so a line may hold
        // words without text.
        words.push_back(word);
    }
    return true;
}

}  // namespace

bool SplitSettingLines(std::string_view text, std::vector<SettingLine>& lines,
                       std::string& message) {
    lines.clear();
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        SettingLine line;
        // Counted before blank and comment lines are dropped, so the number matches the line in an
        // editor.
        line.number = number;
        if (!SplitLine(text.substr(start, end - start), line.words)) {
            message = LineMessage(number, "Anführungszeichen nicht geschlossen");
            return false;
        }
        if (!line.words.empty()) lines.push_back(line);
        start = end + 1;
    }
    return true;
}

bool ReadSettingFile(std::string_view dosName, bool required, std::string_view missingHint,
                     std::vector<SettingLine>& lines, bool& found, std::string& message) {
    found = false;
    lines.clear();
    Text text;
    IoResult code = ReadFileBytes(dosName, text);
    if (code == platform::kFileNotFound || code == platform::kPathNotFound) {
        // Success with found false and no lines: the caller has to look at found to tell this from
        // an empty file.
        if (!required) return true;
        message = FileMessage(dosName, "nicht gefunden" + std::string(missingHint));
        return false;
    }
    if (code != 0) {
        message = FileMessage(dosName, "nicht lesbar (Fehler " + std::to_string(code) + ")");
        return false;
    }
    found = true;
    if (SplitSettingLines(text, lines, message)) return true;
    message = FileMessage(dosName, message);
    return false;
}

std::string FileMessage(std::string_view dosName, std::string_view what) {
    return platform::Cp437ToUtf8(Text(dosName)) + ": " + std::string(what);
}

bool IsKeyword(std::string_view word, std::string_view keyword) {
    if (word.size() != keyword.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Lower(word[i]) != Lower(keyword[i])) return false;
    return true;
}

std::string LineMessage(int number, std::string_view what) {
    return "Zeile " + std::to_string(number) + ": " + std::string(what);
}

}  // namespace store
