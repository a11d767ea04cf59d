// The change log as text: lines, their chain, and reading them back.
#include <algorithm>
#include <charconv>
#include <functional>
#include <string>
#include <vector>

#include "platform/system.h"
#include "platform/workers.h"
#include "store/change_log.h"
#include "store/sha256.h"

namespace store {

namespace {

Text Digits(std::int64_t value, int width = 0) {
    Text text = std::to_string(value);
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), '0');
    return text;
}

// The chain value written at the end of a line.
std::string_view ChainOf(std::string_view line) { return line.substr(line.size() - kHashTextSize); }

// Whether line ends with a blank and a chain value; lastBlank is then that blank.
bool EndsWithChain(std::string_view line, std::size_t& lastBlank) {
    lastBlank = line.rfind(' ');
    return lastBlank != std::string_view::npos && line.size() - lastBlank - 1 == kHashTextSize;
}

// Whether the chain value at the end of line is the digest of previous, a
// blank, and the line up to lastBlank.
bool DigestMatches(std::string_view line, std::size_t lastBlank, std::string_view previous) {
    char computed[kHashTextSize];
    Sha256HexTo({previous, " ", line.substr(0, lastBlank)}, computed);
    return ChainOf(line) == std::string_view(computed, kHashTextSize);
}

// A line's digest worked out ahead, on the guess that the line before it
// chained: the chain value it continues is then the one written there.
struct ChainAhead {
    std::string_view previous;          // the chain value guessed, empty for no guess
    bool matches = false;               // DigestMatches after it
    bool read = false;                  // the line was read ahead into entry
    const LogEntry* entry = nullptr;    // null where it is no entry
    const std::string* made = nullptr;  // what makeAhead made of the entry, if anything
    bool placed = false;                // batchPlace was looked up
    std::string_view batchPlace;        // the line's place in a batch, empty for none
};

// True when line is entry number expected and chains to previous; its
// chain value is then ChainOf(line). previousLine: the line whose chain
// value previous is, where that line is still at hand.
bool ChainsTo(std::string_view line, std::string_view previous, std::int32_t expected,
              const ChainAhead& ahead = {}, std::string_view previousLine = {}) {
    std::size_t lastBlank = 0;
    if (!EndsWithChain(line, lastBlank)) return false;
    char number[16];
    auto [end, error] = std::to_chars(number, number + sizeof number, expected);
    std::string_view sequence(number, static_cast<std::size_t>(end - number));
    if (error != std::errc() || line.substr(0, line.find(' ')) != sequence) return false;
    // A guess made on the very line taken before is right without comparing.
    bool guessedRight =
        !ahead.previous.empty() &&
        ((!previousLine.empty() && ahead.previous.data() == ChainOf(previousLine).data()) ||
         ahead.previous == previous);
    return guessedRight ? ahead.matches : DigestMatches(line, lastBlank, previous);
}

// Line n of a piece read ahead into an entry and made into a text.
void ReadAhead(LogReading& reading, std::string_view line, std::size_t n, ChainAhead& ahead) {
    ahead.read = true;
    if (!ParseLogEntry(line, reading.readAhead[n])) return;
    ahead.entry = &reading.readAhead[n];
    if (!reading.makeAhead) return;
    reading.made[n].clear();
    reading.makeAhead(reading.readAhead[n], reading.made[n]);
    ahead.made = &reading.made[n];
}

// Lines enough to be worth handing over, few enough to share out evenly.
constexpr std::size_t kLinesPerPart = 128;

// The digests of part of a piece's whole lines worked out ahead: line n
// after the chain value at the end of line n - 1. Hashing is most of the
// time the chain check takes. The lines are read ahead as well when reading
// hands on entries.
void WorkAhead(LogReading& reading, const std::vector<std::string_view>& lines,
               std::vector<ChainAhead>& ahead, std::size_t part) {
    std::size_t from = part * kLinesPerPart;
    std::size_t to = std::min(lines.size(), from + kLinesPerPart);
    for (std::size_t n = from; n < to; ++n) {
        if (reading.onEntry) ReadAhead(reading, lines[n], n, ahead[n]);
        ahead[n].placed = true;
        ahead[n].batchPlace = FieldOfLine(lines[n], kBatchKey);
        std::size_t lastBlank = 0;
        if (n == 0 || lines[n - 1].size() < kHashTextSize || !EndsWithChain(lines[n], lastBlank))
            continue;
        ahead[n].previous = ChainOf(lines[n - 1]);
        ahead[n].matches = DigestMatches(lines[n], lastBlank, ahead[n].previous);
    }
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
    LogEntry entry;
    return CouldBeCutEntry(cut, expected) && ChainsTo(next, previous, expected) &&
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
// goes; another line ends it. place: the line's place in a batch as it
// names it, empty for none.
void FollowBatch(std::string_view line, std::string_view place, std::vector<LogEntry>& batch) {
    LogEntry entry;
    std::int32_t i = 0, k = 0;
    bool inBatch = !place.empty() && ParseLogEntry(line, entry) && BatchPlace(entry, i, k);
    if (!inBatch || i != static_cast<std::int32_t>(batch.size()) + 1) batch.clear();
    if (inBatch && i == static_cast<std::int32_t>(batch.size()) + 1)
        batch.push_back(std::move(entry));
}

}  // namespace

std::string_view FieldOfLine(std::string_view line, std::string_view key) {
    // Only a word after the first can begin with key=, as values hold no blank.
    for (std::size_t blank = line.find(' '); blank != std::string_view::npos;) {
        std::size_t next = line.find(' ', blank + 1);
        std::string_view word = line.substr(blank + 1, next - blank - 1);
        if (word.size() > key.size() && word[key.size()] == '=' && word[0] == key[0] &&
            word.starts_with(key))
            return word.substr(key.size() + 1);
        blank = next;
    }
    return {};
}

std::string_view LogEntry::Field(std::string_view key) const {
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

namespace {

// The words of an entry line: the sequence number, date, time and kind,
// the fields key=value, and the chain value last. Fewer than five words are
// no entry; the fields read so far stay when one is no key=value.
bool ReadWords(std::string_view line, LogEntry& entry, std::size_t& fieldCount) {
    std::size_t blanks[4];
    for (std::size_t k = 0, from = 0; k < 4; from = blanks[k++] + 1)
        if ((blanks[k] = line.find(' ', from)) == std::string_view::npos) return false;
    std::string_view number = line.substr(0, blanks[0]);
    auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), entry.sequence);
    if (error != std::errc() || end != number.data() + number.size()) return false;
    entry.date.assign(line.substr(blanks[0] + 1, blanks[1] - blanks[0] - 1));
    entry.time.assign(line.substr(blanks[1] + 1, blanks[2] - blanks[1] - 1));
    entry.kind.assign(line.substr(blanks[2] + 1, blanks[3] - blanks[2] - 1));
    std::size_t lastBlank = line.rfind(' ');
    for (std::size_t pos = blanks[3] + 1; pos <= lastBlank;) {
        std::size_t blank = line.find(' ', pos);
        std::string_view word = line.substr(pos, blank - pos);
        pos = blank + 1;
        std::size_t equals = word.find('=');
        if (equals == std::string_view::npos) return false;
        if (fieldCount == entry.fields.size()) entry.fields.emplace_back();
        entry.fields[fieldCount].first.assign(word.substr(0, equals));
        entry.fields[fieldCount].second.assign(word.substr(equals + 1));
        ++fieldCount;
    }
    entry.chain.assign(line.substr(lastBlank + 1));
    return true;
}

}  // namespace

bool ParseLogEntry(std::string_view line, LogEntry& entry) {
    entry.sequence = 0;
    entry.date.clear();
    entry.time.clear();
    entry.kind.clear();
    entry.chain.clear();
    std::size_t fieldCount = 0;
    bool read = ReadWords(line, entry, fieldCount);
    entry.fields.resize(fieldCount);
    return read;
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
void TakeEntry(LogReading& reading, std::string_view line, const ChainAhead& ahead = {}) {
    ++reading.check.entryCount;
    if (reading.onLine) reading.onLine(line);
    if (!reading.onEntry) return;
    const LogEntry* entry = ahead.entry;
    if (!ahead.read) entry = ParseLogEntry(line, reading.entry) ? &reading.entry : nullptr;
    if (entry == nullptr) return;
    reading.madeAhead = ahead.made;
    reading.onEntry(*entry);
    reading.madeAhead = nullptr;
}

// A line that does not chain, once the line after it has shown that it
// does not close it off.
void TakeBadLine(LogReading& reading, std::string_view line) {
    MarkBad(reading, line);
    reading.check.lastBatch.clear();
    GoOnFrom(line, reading.previous, reading.expected);
    reading.lastInPiece = {};
    reading.lastLine = Text(line);
    TakeEntry(reading, line);
}

void TakeLine(LogReading& reading, std::string_view line, const ChainAhead& ahead = {}) {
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
    // The last line taken in this piece, if any, is the one previous comes from.
    if (ChainsTo(line, reading.previous, reading.expected, ahead, reading.lastInPiece)) {
        reading.previous.assign(ChainOf(line));
        ++reading.expected;
        reading.lastInPiece = line;
        reading.lastSound = true;
        // The helpers looked for the place in a batch as they worked ahead.
        FollowBatch(line, ahead.placed ? ahead.batchPlace : FieldOfLine(line, kBatchKey),
                    reading.check.lastBatch);
        TakeEntry(reading, line, ahead);
        return;
    }
    // Whether it is a cut line closed off shows only with the next line.
    reading.held.assign(line);
    reading.holding = true;
}

// The last line read is kept once the bytes it lies in go.
void KeepLastLine(LogReading& reading) {
    if (reading.lastInPiece.data() != nullptr) reading.lastLine.assign(reading.lastInPiece);
    reading.lastInPiece = {};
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
        KeepLastLine(reading);
        pos = end + 1;
    }
    std::vector<std::string_view> lines;
    for (std::size_t end; (end = piece.find('\n', pos)) != std::string_view::npos; pos = end + 1)
        lines.push_back(piece.substr(pos, end - pos));
    // The helpers work ahead on the lines while they are taken in order.
    std::vector<ChainAhead> ahead(lines.size());
    if (reading.onEntry && reading.readAhead.size() < lines.size()) {
        reading.readAhead.resize(lines.size());
        reading.made.resize(lines.size());
    }
    const std::function<void(int)> work = [&reading, &lines, &ahead](int part) {
        WorkAhead(reading, lines, ahead, static_cast<std::size_t>(part));
    };
    platform::StartParts(static_cast<int>((lines.size() + kLinesPerPart - 1) / kLinesPerPart),
                         work);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (n % kLinesPerPart == 0) platform::AwaitPart(static_cast<int>(n / kLinesPerPart));
        TakeLine(reading, lines[n], ahead[n]);
    }
    platform::FinishParts();
    KeepLastLine(reading);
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
