// The change log at start-up: the chain checked, a missing log started with
// the state of the books, and the write logged last finished if a crash cut
// it off before it reached the files.
#include <cstdint>
#include <cstring>
#include <vector>

#include "store/books_location.h"
#include "store/change_log_books.h"
#include "store/change_log_file.h"
#include "store/data_state.h"
#include "store/sha256.h"

namespace store {

namespace {

constexpr IoResult kNotFound = platform::kFileNotFound;

// Data files start-up created in this run, until the log names them.
std::vector<Text> createdFiles;

IoResult AppendState() {
    Text bookings, masterData;
    IoResult code = ReadFileBytes(BookingsPath, bookings);
    if (code != 0) return code;
    std::int32_t records = static_cast<std::int32_t>(bookings.size() / kBookingSize);
    LogFields fields{{"datei", FileNameOf(BookingsPath)},
                     {"sha256", Sha256Hex(bookings)},
                     {"buchungen", std::to_string(BookingCountOfRecords(records))}};
    // The master data belong to every year; their state is a note, not a condition.
    if (ReadFileBytes(MasterDataPath, masterData) == 0)
        fields.emplace_back("stammdaten", Sha256Hex(masterData));
    return AppendLogEntry(kLogState, fields);
}

IoResult AppendCreated(const Text& path) {
    Text bytes;
    IoResult code = ReadFileBytes(path, bytes);
    if (code != 0) return code;
    LogFields fields{{"datei", FileNameOf(path)}, {"sha256", Sha256Hex(bytes)}};
    if (path == BookingsPath) fields.emplace_back("buchungen", "0");
    return AppendLogEntry(kLogCreated, fields);
}

// Each completion gives true when it wrote what the log holds.

// Whether a record is what a write from before to after can leave when it
// is cut off: each byte the one of before or of after.
bool CutOffBetween(std::string_view stored, std::string_view before, std::string_view after) {
    for (std::size_t i = 0; i < stored.size(); ++i)
        if (stored[i] != before[i] && stored[i] != after[i]) return false;
    return true;
}

// The booking writes of the entry logged last, one or a whole batch: the
// bookings the file holds as logged before (or as a write cut off between
// before and after leaves them) are written, in one write from the first of
// them; those it holds as logged after stay. A booking the file holds
// otherwise (edited from outside), or one behind a gap, means that the log
// and the file disagree: nothing is written, and disagreeing names it.
bool CompleteBookingWrites(const std::vector<LogEntry>& writes, IoResult& code, std::int16_t& first,
                           std::int16_t& disagreeing) {
    Text bookings, missing;
    if ((code = ReadFileBytes(BookingsPath, bookings)) != 0) return false;
    std::int32_t count =
        BookingCountOfRecords(static_cast<std::int32_t>(bookings.size() / kBookingSize));
    BookingRecord blank = BlankBooking();
    std::int32_t from = 0;
    for (const LogEntry& entry : writes) {
        std::int32_t number = 0;
        Text before, after;
        if (!LoggedNumber(entry.Field("nr"), number) || number < 1 ||
            !BytesOfHex(entry.Field("vorher"), before) ||
            !BytesOfHex(entry.Field("nachher"), after) || before.size() != kBookingSize ||
            after.size() != kBookingSize)
            return false;
        std::string_view stored =
            number <= count
                ? std::string_view(bookings).substr(number * kBookingSize, kBookingSize)
                : std::string_view(reinterpret_cast<const char*>(blank.bytes), kBookingSize);
        if (stored == after && missing.empty()) continue;
        if (from == 0) from = number;
        bool next = number == from + static_cast<std::int32_t>(missing.size() / kBookingSize);
        if (!CutOffBetween(stored, before, after) || !next || from > count + 1) {
            disagreeing = static_cast<std::int16_t>(number);
            return false;
        }
        missing += after;
    }
    if (missing.empty()) return false;
    platform::DosFile file;
    platform::Assign(file, BookingsPath);
    code = platform::Reset(file, kBookingSize);
    if (code == 0) code = platform::Seek(file, from);
    if (code == 0) code = platform::BlockWrite(file, missing.data(), missing.size());
    if (code == 0) code = platform::Commit(file);
    platform::Close(file);
    first = static_cast<std::int16_t>(from);
    return code == 0;
}

bool CompleteSort(const LogEntry& entry, IoResult& code) {
    Text old, sorted;
    if ((code = ReadFileBytes(BookingsPath, old)) != 0) return false;
    old.resize(old.size() / kBookingSize * kBookingSize);  // a partial record is no booking
    if (Sha256Hex(old) != entry.Field("vorher")) return false;
    std::vector<std::int16_t> oldNumberOfNew;
    if (!SortMovesOf(entry, oldNumberOfNew)) return false;
    if (!SortedBookings(old, oldNumberOfNew, sorted) || Sha256Hex(sorted) != entry.Field("nachher"))
        return false;
    code = platform::ReplaceFile(BookingsPath, sorted.data(), sorted.size());
    return code == 0;
}

bool CompleteMasterDataSave(const LogEntry& entry, IoResult& code) {
    Text before, after, stored;
    if (!BytesOfHex(entry.Field("vorher"), before) || !BytesOfHex(entry.Field("nachher"), after) ||
        after.size() != kMasterDataSize)
        return false;
    if ((code = ReadFileBytes(MasterDataPath, stored)) != 0) return false;
    // The master data file serves every year: a later save from another
    // year's books is no save cut off here.
    if (stored.substr(0, kMasterDataSize) != before) return false;
    code = platform::ReplaceFile(MasterDataPath, after.data(), after.size());
    if (code != 0) return false;
    if (MasterData != nullptr) std::memcpy(MasterData->bytes, after.data(), kMasterDataSize);
    return true;
}

bool Complete(const LogCheck& check, ChangeLogStart& start) {
    const LogEntry& entry = check.last;
    IoResult& code = start.code;
    std::int32_t i = 0, k = 0;
    if (entry.kind == kLogNewBooking && BatchPlace(entry, i, k))
        // A batch whose last entry did not reach the log was never stored.
        return i == k && check.lastBatch.size() == static_cast<std::size_t>(k) &&
               CompleteBookingWrites(check.lastBatch, code, start.completedFirst,
                                     start.disagreeing);
    if (IsBookingWrite(entry))
        return CompleteBookingWrites({entry}, code, start.completedFirst, start.disagreeing);
    if (entry.kind == kLogSort) return CompleteSort(entry, code);
    if (entry.kind == kLogMasterData) return CompleteMasterDataSave(entry, code);
    return false;
}

}  // namespace

void NoteFileCreated(std::string_view fullPath) { createdFiles.emplace_back(fullPath); }

ChangeLogStart StartChangeLog() {
    ChangeLogStart start;
    IoResult& code = start.code;
    std::vector<Text> created;
    created.swap(createdFiles);
    bool logCreated = false;
    if ((code = OpenChangeLog(start.check, &start.count, &logCreated)) != 0) {
        // A log that cannot be opened (a read-only file or folder) must not
        // stop the work on the books; the note at start tells the user.
        SetChangeLogUnavailable();
        start.unavailable = true;
        return start;
    }
    if ((code = CloseOffCutLine()) != 0) return start;
    const LogEntry& last = start.check.last;
    if (Complete(start.check, start)) {
        start.completed = last.kind;
        std::int32_t number = 0;
        if (LoggedNumber(last.Field("nr"), number))
            start.completedNumber = static_cast<std::int16_t>(number);
        code = AppendLogEntry(kLogCompleted, {{"eintrag", std::to_string(last.sequence)}});
    }
    if (code != 0) return start;
    // The cheap part of the comparison with the files: the count of
    // bookings and the last write. A log made just now names nothing yet.
    bool bookingsCreated = false;
    for (const Text& path : created) bookingsCreated = bookingsCreated || path == BookingsPath;
    // Of the bookings file only the records the last write names are read.
    std::int32_t first = 0, highest = 0, size = 0;
    if (!LastWriteSpan(start.check, first, highest)) first = highest = 0;
    std::int32_t from = first * kBookingSize, most = (highest - first + 1) * kBookingSize;
    Text records;
    IoResult readCode =
        logCreated || bookingsCreated
            ? kNotFound
            : ReadFilePart(BookingsPath, from, highest > 0 ? most : 0, records, size);
    if (readCode != 0 && readCode != kNotFound) {
        code = readCode;
        return start;
    }
    if (readCode == 0) {
        std::int32_t count = BookingCountOfRecords(size / kBookingSize);
        start.disagreement = CompareCount(start.count, count);
        if (start.disagreement.empty())
            start.disagreement = CompareLastWrite(start.check, count, first, records);
    }
    if (start.check.entryCount == 0 && !bookingsCreated && (code = AppendState()) != 0)
        return start;
    for (const Text& path : created)
        if ((path == BookingsPath || path == MasterDataPath) && (code = AppendCreated(path)) != 0)
            return start;
    return start;
}

}  // namespace store
