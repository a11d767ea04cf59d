// The change log as text: lines, their chain, and reading them back.
#include <charconv>

#include "platform/system.h"
#include "store/change_log.h"
#include "store/sha256.h"

namespace store {

namespace {

Text Digits(std::int64_t value, int width = 0) {
    Text text = std::to_string(value);
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), '0');
    return text;
}

// True when line is entry number expected and chains to previous; chain is then its value.
bool ChainsTo(std::string_view line, std::string_view previous, std::int32_t expected,
              Text& chain) {
    std::size_t lastBlank = line.rfind(' ');
    if (lastBlank == std::string_view::npos || line.size() - lastBlank - 1 != kHashTextSize)
        return false;
    char number[16];
    auto [end, error] = std::to_chars(number, number + sizeof number, expected);
    std::string_view sequence(number, static_cast<std::size_t>(end - number));
    if (error != std::errc() || line.substr(0, line.find(' ')) != sequence) return false;
    Text computed = Sha256Hex({previous, " ", line.substr(0, lastBlank)});
    if (line.substr(lastBlank + 1) != computed) return false;
    chain = std::move(computed);
    return true;
}

// The complete line that begins at pos, or false when the content ends before its line end.
bool LineAt(std::string_view content, std::size_t pos, std::string_view& line) {
    std::size_t end = content.find('\n', pos);
    if (end == std::string_view::npos) return false;
    line = content.substr(pos, end - pos);
    return true;
}

// A line cut off by a crash stays in the file, closed off by an entry that
// names its hash and chains from the entry before it.
bool ClosesOff(std::string_view next, std::string_view cut, std::string_view previous,
               std::int32_t expected) {
    Text chain;
    LogEntry entry;
    return ChainsTo(next, previous, expected, chain) && ParseLogEntry(next, entry) &&
           entry.kind == kLogCutOff && entry.Field("sha256") == Sha256Hex(cut);
}

// After a bad line the chain goes on from what that line says of itself.
void GoOnFrom(std::string_view line, Text& previous, std::int32_t& expected) {
    LogEntry entry;
    if (ParseLogEntry(line, entry) && entry.chain.size() == kHashTextSize) {
        previous = entry.chain;
        expected = entry.sequence + 1;
    } else {
        previous = Sha256Hex(line);
        ++expected;
    }
}

// Keeps the entries of the batch that sound line belongs to, as far as it
// goes; another line ends it.
void FollowBatch(std::string_view line, std::vector<LogEntry>& batch) {
    LogEntry entry;
    std::int32_t i = 0, k = 0;
    bool inBatch = line.find(" stapel=") != std::string_view::npos && ParseLogEntry(line, entry) &&
                   BatchPlace(entry, i, k);
    if (!inBatch || i != static_cast<std::int32_t>(batch.size()) + 1) batch.clear();
    if (inBatch && i == static_cast<std::int32_t>(batch.size()) + 1)
        batch.push_back(std::move(entry));
}

}  // namespace

Text LogEntry::Field(std::string_view key) const {
    for (const auto& [name, value] : fields)
        if (name == key) return value;
    return {};
}

Text DescribeFirstBadEntry(const LogCheck& check) {
    if (check.badLine == 1) return "Eintrag: die Kopfzeile (Zeile 1)";
    Text line = " in Zeile " + std::to_string(check.badLine);
    std::int32_t number = 0;
    auto [end, error] = std::from_chars(
        check.badSequence.data(), check.badSequence.data() + check.badSequence.size(), number);
    if (error != std::errc() || end != check.badSequence.data() + check.badSequence.size())
        return "Eintrag" + line;
    return "Eintrag Nr. " + std::to_string(number) + line;
}

bool ParseLogEntry(std::string_view line, LogEntry& entry) {
    entry = LogEntry{};
    std::vector<std::string_view> words;
    for (std::size_t pos = 0; pos <= line.size();) {
        std::size_t blank = line.find(' ', pos);
        if (blank == std::string_view::npos) blank = line.size();
        words.push_back(line.substr(pos, blank - pos));
        pos = blank + 1;
    }
    if (words.size() < 5) return false;
    auto [end, error] =
        std::from_chars(words[0].data(), words[0].data() + words[0].size(), entry.sequence);
    if (error != std::errc() || end != words[0].data() + words[0].size()) return false;
    entry.date = Text(words[1]);
    entry.time = Text(words[2]);
    entry.kind = Text(words[3]);
    for (std::size_t i = 4; i + 1 < words.size(); ++i) {
        std::size_t equals = words[i].find('=');
        if (equals == std::string_view::npos) return false;
        entry.fields.emplace_back(words[i].substr(0, equals), words[i].substr(equals + 1));
    }
    entry.chain = Text(words.back());
    return true;
}

Text LogLine(std::int32_t sequence, std::string_view kind,
             const std::vector<std::pair<Text, Text>>& fields, std::string_view previousChain) {
    platform::Date date{};
    platform::TimeOfDay time{};
    platform::Now(date, time);
    Text body = Digits(sequence) + " " + Digits(date.year, 4) + "-" + Digits(date.month, 2) + "-" +
                Digits(date.day, 2) + " " + Digits(time.hour, 2) + ":" + Digits(time.minute, 2) +
                ":" + Digits(time.second, 2) + " " + Text(kind);
    for (const auto& [name, value] : fields) body += " " + name + "=" + value;
    return body + " " + Sha256Hex({previousChain, " ", body}) + "\n";
}

LogCheck CheckLog(std::string_view content, bool keepEntries) {
    LogCheck check;
    Text headerLine = Text(kLogHeader) + "\n";
    check.lastChain = Sha256Hex(kLogHeader);
    if (content.size() < headerLine.size() && std::string_view(headerLine).starts_with(content)) {
        check.headerRest = headerLine.substr(content.size());
        return check;
    }
    Text previous;
    std::int32_t expected = 1;
    std::int32_t lineNumber = 0;
    std::string_view lastLine;
    bool lastSound = false;
    auto markBad = [&](std::string_view line) {
        lastSound = false;
        if (!check.intact) return;
        check.intact = false;
        check.badLine = lineNumber;
        check.badSequence = Text(line.substr(0, line.find(' ')));
    };
    std::size_t pos = 0;
    std::string_view line;
    while (pos < content.size()) {
        if (!LineAt(content, pos, line)) {
            check.tailCut = true;
            check.tail = Text(content.substr(pos));
            break;
        }
        pos += line.size() + 1;
        ++lineNumber;
        if (lineNumber == 1) {
            if (line != kLogHeader) markBad({});
            previous = Sha256Hex(line);
            continue;
        }
        Text chain;
        if (ChainsTo(line, previous, expected, chain)) {
            previous = std::move(chain);
            ++expected;
            lastLine = line;
            lastSound = true;
            FollowBatch(line, check.lastBatch);
        } else {
            std::string_view next;
            if (LineAt(content, pos, next) && ClosesOff(next, line, previous, expected)) continue;
            markBad(line);
            check.lastBatch.clear();
            GoOnFrom(line, previous, expected);
            lastLine = line;
        }
        ++check.entryCount;
        LogEntry entry;
        if (keepEntries && ParseLogEntry(line, entry)) check.entries.push_back(std::move(entry));
    }
    if (lastSound) ParseLogEntry(lastLine, check.last);
    check.lastChain = previous;
    check.nextSequence = expected;
    return check;
}

}  // namespace store
