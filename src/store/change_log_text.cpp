// The change log as text: lines, their chain, and reading them back.
#include <algorithm>
#include <charconv>
#include <string>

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

// Whether cut can be the beginning of entry number expected, as a write cut
// off by a crash leaves it: its number as far as it goes, and only the
// printable bytes a line holds. Bytes appended by another hand mostly are not.
bool CouldBeCutEntry(std::string_view cut, std::int32_t expected) {
    // A power cut can leave zeros where the write had not reached the disk.
    while (!cut.empty() && cut.back() == '\0') cut.remove_suffix(1);
    for (char byte : cut)
        if (byte < ' ' || byte > '~') return false;
    std::string number = std::to_string(expected) + " ";
    std::size_t length = std::min(cut.size(), number.size());
    return cut.substr(0, length) == std::string_view(number).substr(0, length);
}

// A line cut off by a crash stays in the file, closed off by an entry that
// names its hash and chains from the entry before it.
bool ClosesOff(std::string_view next, std::string_view cut, std::string_view previous,
               std::int32_t expected) {
    Text chain;
    LogEntry entry;
    return CouldBeCutEntry(cut, expected) && ChainsTo(next, previous, expected, chain) &&
           ParseLogEntry(next, entry) && entry.kind == kLogCutOff &&
           entry.Field("sha256") == Sha256Hex(cut);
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

namespace {

void MarkBad(LogReading& reading, std::string_view line) {
    reading.lastSound = false;
    LogCheck& check = reading.check;
    if (!check.intact) return;
    check.intact = false;
    check.badLine = reading.lineNumber;
    check.badSequence = Text(line.substr(0, line.find(' ')));
}

// Counts the entry line and hands it on.
void TakeEntry(LogReading& reading, std::string_view line) {
    ++reading.check.entryCount;
    if (reading.onLine) reading.onLine(line);
    if (!reading.onEntry) return;
    LogEntry entry;
    if (ParseLogEntry(line, entry)) reading.onEntry(entry);
}

// A line that does not chain, once the line after it has shown that it
// does not close it off.
void TakeBadLine(LogReading& reading, std::string_view line) {
    MarkBad(reading, line);
    reading.check.lastBatch.clear();
    GoOnFrom(line, reading.previous, reading.expected);
    reading.lastLine = Text(line);
    TakeEntry(reading, line);
}

void TakeLine(LogReading& reading, std::string_view line) {
    ++reading.lineNumber;
    if (reading.lineNumber == 1) {
        if (line != kLogHeader) MarkBad(reading, {});
        reading.previous = Sha256Hex(line);
        return;
    }
    if (reading.holding) {
        reading.holding = false;
        // A cut line that this one closes off is no entry.
        if (!ClosesOff(line, reading.held, reading.previous, reading.expected)) {
            --reading.lineNumber;
            TakeBadLine(reading, reading.held);
            ++reading.lineNumber;
        }
    }
    Text chain;
    if (ChainsTo(line, reading.previous, reading.expected, chain)) {
        reading.previous = std::move(chain);
        ++reading.expected;
        reading.lastLine.assign(line);
        reading.lastSound = true;
        FollowBatch(line, reading.check.lastBatch);
        TakeEntry(reading, line);
        return;
    }
    // Whether it is a cut line closed off shows only with the next line.
    reading.held.assign(line);
    reading.holding = true;
}

}  // namespace

void ReadLogPiece(LogReading& reading, std::string_view piece) {
    std::size_t pos = 0;
    if (!reading.partial.empty()) {
        std::size_t end = piece.find('\n');
        if (end == std::string_view::npos) {
            reading.partial.append(piece);
            return;
        }
        reading.partial.append(piece.substr(0, end));
        Text line = std::move(reading.partial);
        reading.partial.clear();
        TakeLine(reading, line);
        pos = end + 1;
    }
    for (std::size_t end; (end = piece.find('\n', pos)) != std::string_view::npos; pos = end + 1)
        TakeLine(reading, piece.substr(pos, end - pos));
    reading.partial.assign(piece.substr(pos));
}

void FinishLogReading(LogReading& reading) {
    LogCheck& check = reading.check;
    Text headerLine = Text(kLogHeader) + "\n";
    if (reading.lineNumber == 0 && reading.partial.size() < headerLine.size() &&
        std::string_view(headerLine).starts_with(reading.partial)) {
        check.headerRest = headerLine.substr(reading.partial.size());
        check.lastChain = Sha256Hex(kLogHeader);
        return;
    }
    if (reading.holding) {
        // The line held is the one before the cut-off tail, or the last.
        reading.holding = false;
        TakeBadLine(reading, reading.held);
    }
    if (!reading.partial.empty()) {
        // The entry before it stays the last one, to be finished if it was cut off.
        bool lastSound = reading.lastSound;
        if (!CouldBeCutEntry(reading.partial, reading.expected)) {
            ++reading.lineNumber;
            MarkBad(reading, reading.partial);
        }
        reading.lastSound = lastSound;
        check.tailCut = true;
        check.tail = std::move(reading.partial);
        reading.partial.clear();
    }
    if (reading.lastSound) ParseLogEntry(reading.lastLine, check.last);
    check.lastChain = reading.previous;
    check.nextSequence = reading.expected;
}

LogCheck CheckLog(std::string_view content, bool keepEntries) {
    LogReading reading;
    if (keepEntries)
        reading.onEntry = [&reading](const LogEntry& entry) {
            reading.check.entries.push_back(entry);
        };
    ReadLogPiece(reading, content);
    FinishLogReading(reading);
    return std::move(reading.check);
}

}  // namespace store
