// Writing the change log: one entry per change, appended and synced before
// the data are written.
#include <algorithm>

#include "platform/files/read_buffer.h"
#include "store/books_location.h"
#include "store/change_log_file.h"
#include "store/data_state.h"
#include "store/sha256.h"

namespace store {

namespace {

constexpr IoResult kNotFound = platform::kFileNotFound;

struct LogState {
    platform::DosFile file;    // the log, open once an entry has been read or written
    Text path;                 // the full path it was opened under
    bool unavailable = false;  // could not be opened at start: the books go on without it
    bool known = false;        // the fields below describe the end of the file
    Text closing;              // what must precede the next entry: the rest of a cut-off
                               // header, or the close-off of a cut-off last line
    Text lastChain;            // chain value of the last entry
    std::int32_t nextSequence = 1;
};
LogState log;

bool IsBlankBooking(const BookingRecord& record) {
    for (TextField field : kBookingFields)
        if (GetField(record.bytes, field) != Text(field.capacity, ' ')) return false;
    return true;
}

std::string_view BytesOf(const void* record, std::size_t size) {
    return {static_cast<const char*>(record), size};
}

// Takes over what a check of the whole file found at its end.
void TakeEnd(const LogCheck& check) {
    log.lastChain = check.lastChain;
    log.nextSequence = check.nextSequence;
    log.closing = check.headerRest;
    if (check.tailCut) {
        // The cut-off line stays as it is; its own line end and an entry
        // naming its hash close it off.
        Text cutOff = LogLine(log.nextSequence, kLogCutOff, {{"sha256", Sha256Hex(check.tail)}},
                              log.lastChain);
        log.lastChain = cutOff.substr(cutOff.size() - 1 - kHashTextSize, kHashTextSize);
        ++log.nextSequence;
        log.closing = "\n" + cutOff;
    }
    log.known = true;
}

IoResult EnsureOpen() {
    if (log.unavailable) return 0;
    if (platform::IsOpen(log.file) && log.known && log.path == ChangeLogPath()) return 0;
    LogCheck check;
    return OpenChangeLog(check);
}

}  // namespace

Text ChangeLogPath() { return ChangeLogBeside(BookingsPath); }

IoResult ReadFileBytes(std::string_view fullPath, Text& bytes) {
    std::int32_t size = 0;
    return ReadFilePart(fullPath, 0, kWholeFile, bytes, size);
}

IoResult ReadFilePart(std::string_view fullPath, std::int32_t from, std::int32_t most, Text& bytes,
                      std::int32_t& size) {
    bytes.clear();
    size = 0;
    platform::DosFile file;
    platform::Assign(file, fullPath);
    IoResult code = platform::Reset(file, 1, platform::OpenMode::ReadOnly);
    if (code == 0) code = platform::FileSize(file, size);
    std::int32_t length = std::min(most, size - std::min(from, size));
    std::size_t done = 0;
    // An empty file, such as a log just made, has nothing to read.
    if (code == 0 && length > 0 && (code = platform::Seek(file, from)) == 0) {
        bytes.resize(static_cast<std::size_t>(length));
        code = platform::BlockRead(file, bytes.data(), bytes.size(), done);
        bytes.resize(done);
    }
    platform::Close(file);
    return code;
}

IoResult ReadLogFile(std::string_view fullPath, LogReading& reading) {
    // A block of this size keeps the reading's memory small and the reads few.
    constexpr std::size_t kBlock = 1 << 20;
    platform::DosFile file;
    platform::Assign(file, fullPath);
    IoResult code = platform::Reset(file, 1, platform::OpenMode::ReadOnly);
    // A log smaller than the block, the usual one, takes a block of its own
    // size with a byte to spare: the read that comes short ends the loop.
    std::int32_t size = 0;
    if (code == 0) code = platform::FileSize(file, size);
    platform::ReadBuffer block =
        platform::MakeReadBuffer(std::min(kBlock, static_cast<std::size_t>(size) + 1));
    for (std::size_t done = block.size; code == 0 && done == block.size;) {
        code = platform::BlockRead(file, block.bytes.get(), block.size, done);
        if (code == 0) ReadLogPiece(reading, std::string_view(block.bytes.get(), done));
    }
    platform::Close(file);
    if (code == 0) FinishLogReading(reading);
    return code;
}

IoResult OpenChangeLog(LogCheck& check, LoggedCount* count, bool* created) {
    CloseChangeLog();
    log.path = ChangeLogPath();
    platform::Assign(log.file, log.path);
    IoResult code = platform::Reset(log.file, 1);
    if (created != nullptr) *created = code == kNotFound;
    if (code == kNotFound) code = platform::CreateNew(log.file, 1);
    LogReading reading;
    if (count != nullptr)
        reading.onLine = [count](std::string_view line) { FollowCount(*count, line); };
    if (code == 0) code = ReadLogFile(log.path, reading);
    if (code != 0) {
        CloseChangeLog();
        return code;
    }
    check = std::move(reading.check);
    TakeEnd(check);
    return 0;
}

namespace {

// Appends bytes at the end of the log and puts them on the disk.
IoResult AppendBytes(const Text& bytes) {
    std::int32_t size = 0;
    IoResult code = platform::FileSize(log.file, size);
    if (code == 0) code = platform::Seek(log.file, size);
    if (code == 0) code = platform::BlockWrite(log.file, bytes.data(), bytes.size());
    if (code == 0) code = platform::Commit(log.file);
    // Part of the bytes may be in the file: the next entry reads the end again.
    if (code != 0) log.known = false;
    return code;
}

}  // namespace

IoResult AppendLogEntries(std::string_view kind, const std::vector<LogFields>& entries) {
    IoResult code = EnsureOpen();
    if (code != 0 || log.unavailable) return code;
    Text bytes = log.closing, chain = log.lastChain;
    std::int32_t sequence = log.nextSequence;
    for (const LogFields& fields : entries) {
        Text line = LogLine(sequence++, kind, fields, chain);
        chain = line.substr(line.size() - 1 - kHashTextSize, kHashTextSize);
        bytes += line;
    }
    if ((code = AppendBytes(bytes)) != 0) return code;
    log.closing.clear();
    log.lastChain = chain;
    log.nextSequence = sequence;
    return 0;
}

IoResult AppendLogEntry(std::string_view kind, const LogFields& fields) {
    return AppendLogEntries(kind, {fields});
}

IoResult CloseOffCutLine() {
    IoResult code = EnsureOpen();
    if (code != 0 || log.unavailable || log.closing.empty()) return code;
    if ((code = AppendBytes(log.closing)) == 0) log.closing.clear();
    return code;
}

bool SortedBookings(std::string_view old, const std::vector<std::int16_t>& oldNumberOfNew,
                    Text& sorted) {
    std::size_t oldCount = old.size() / kBookingSize;
    sorted = Text(old.substr(0, std::min(old.size(), kBookingSize)));
    for (std::int16_t number : oldNumberOfNew) {
        if (number < 1 || static_cast<std::size_t>(number) >= oldCount) return false;
        sorted += old.substr(static_cast<std::size_t>(number) * kBookingSize, kBookingSize);
    }
    return true;
}

std::int32_t LastLogSequence() { return log.nextSequence - 1; }

void CloseChangeLog() {
    if (platform::IsOpen(log.file)) platform::Close(log.file);
    log.known = false;
    log.unavailable = false;
}

void SetChangeLogUnavailable() { log.unavailable = true; }

IoResult LogBookingWrite(std::int16_t number, const BookingRecord& before,
                         const BookingRecord& after) {
    std::string_view kind = kLogChangedBooking;
    if (IsBlankBooking(before) && !IsBlankBooking(after)) kind = kLogNewBooking;
    if (!IsBlankBooking(before) && IsBlankBooking(after)) kind = kLogDeletedBooking;
    return AppendLogEntry(kind, {{"nr", std::to_string(number)},
                                 {"vorher", HexOf(BytesOf(&before, kBookingSize))},
                                 {"nachher", HexOf(BytesOf(&after, kBookingSize))}});
}

IoResult LogNewBookings(std::int16_t first, const std::vector<NewBooking>& bookings) {
    if (bookings.empty()) return 0;
    const Text blank = HexOf(BytesOf(BlankBooking().bytes, kBookingSize));
    const Text count = std::to_string(bookings.size());
    std::vector<LogFields> entries;
    entries.reserve(bookings.size());
    for (std::size_t i = 0; i < bookings.size(); ++i) {
        LogFields fields{{"nr", std::to_string(first + static_cast<std::int32_t>(i))},
                         {"vorher", blank},
                         {"nachher", HexOf(BytesOf(&bookings[i].record, kBookingSize))}};
        if (!bookings[i].reference.empty())
            fields.emplace_back(kReferenceKey, HexOf(bookings[i].reference));
        fields.emplace_back(kBatchKey, std::to_string(i + 1) + "/" + count);
        entries.push_back(std::move(fields));
    }
    return AppendLogEntries(kLogNewBooking, entries);
}

IoResult LogSort(std::string_view old, std::string_view sorted,
                 const std::vector<std::int16_t>& oldNumberOfNew, std::int16_t blankCut) {
    Text moves;
    for (std::size_t k = 0; k < oldNumberOfNew.size(); ++k) {
        if (k > 0) moves += ',';
        moves += std::to_string(oldNumberOfNew[k]);
    }
    return AppendLogEntry(kLogSort, {{"alt", moves.empty() ? "-" : moves},
                                     {"abgeschnitten", std::to_string(blankCut)},
                                     {"vorher", Sha256Hex(old)},
                                     {"nachher", Sha256Hex(sorted)}});
}

IoResult LogMasterDataSave(const MasterDataRecord& before, const MasterDataRecord& after) {
    return AppendLogEntry(kLogMasterData, {{"vorher", HexOf(BytesOf(&before, kMasterDataSize))},
                                           {"nachher", HexOf(BytesOf(&after, kMasterDataSize))}});
}

IoResult LogWriteFailed(IoResult code) {
    // After a failed append the end of the file is read again first: the
    // entry may have reached it.
    IoResult openCode = EnsureOpen();
    if (openCode != 0) return openCode;
    return AppendLogEntry(kLogFailed, {{"eintrag", std::to_string(LastLogSequence())},
                                       {"code", std::to_string(code)}});
}

}  // namespace store
