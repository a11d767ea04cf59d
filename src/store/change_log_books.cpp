/*
 * Replays the entries of the change log into a picture of the books and compares it with the
 * files. FollowLoggedEntry takes the entries in log order and keeps the records, for each booking
 * the entry that vouches for it (0: content unknown), and the range the count may lie in. One
 * undo, begun before a write alters the picture, serves both a later failure entry and the
 * question whether the last write is still to be finished. FollowCount and CompareCount do the
 * same for the count alone, from the raw lines; CompareLastWrite replays no more than the last
 * write or its batch.
 */
#include "store/change_log_books.h"

#include <algorithm>

#include "store/data_state.h"

namespace store {

namespace {

using Undo = LoggedBooks::Undo;

// Room for the bookings up to highest: the books grow as far as the log's
// writes reach, so that following a few entries takes no whole year's room.
void MakeRoom(LoggedBooks& books, std::int32_t highest) {
    // One more than highest, as record 0 stands before booking 1. Both lists grow together, so the
    // size of loggedBy speaks for records too. The zero bytes added are no known content: their
    // loggedBy is 0, and they are not compared.
    std::size_t needed = static_cast<std::size_t>(highest) + 1;
    if (books.loggedBy.size() >= needed) return;
    books.records.resize(needed * kBookingSize, '\0');
    books.loggedBy.resize(needed, 0);
}

using Record = std::uint8_t[kBookingSize];

// A booking write of the entry, when it is one that reads.
bool WriteOf(const LogEntry& entry, std::int32_t& number, Record& after) {
    // Two hexadecimal digits make a byte, so the length is checked before the bytes go into the
    // fixed array. after may be used only when this returns true.
    std::string_view hex = entry.Field("nachher");
    return LoggedNumber(entry.Field("nr"), number) && number >= 1 && number <= kMaxBookings &&
           hex.size() == 2 * kBookingSize && BytesOfHexTo(hex, after);
}

// Every write begins an undo: its lists keep their room from one to the next.
void BeginUndo(LoggedBooks& books, std::int32_t sequence) {
    Undo& undo = books.undo;
    std::vector<std::int32_t> numbers = std::move(undo.numbers),
                              loggedBy = std::move(undo.loggedBy);
    Text records = std::move(undo.records);
    // A fresh Undo also drops the whole-file copies and the master data of the write before. The
    // three lists are moved out first, since the assignment would give up their room.
    undo = Undo{};
    numbers.clear();
    loggedBy.clear();
    records.clear();
    undo.numbers = std::move(numbers);
    undo.loggedBy = std::move(loggedBy);
    undo.records = std::move(records);
    books.undo.sequence = sequence;
    books.undo.countLow = books.countLow;
    books.undo.countHigh = books.countHigh;
}

// Needs BeginUndo before it. The old record and its entry go into the undo at the same position as
// the number, before they are overwritten. A number inside the books leaves the count as it is;
// one behind the end raises it: 10..10 becomes 11..11 with booking 11.
void WriteBooking(LoggedBooks& books, std::int32_t number, const Record& after,
                  std::int32_t sequence) {
    MakeRoom(books, number);
    Undo& undo = books.undo;
    std::size_t at = static_cast<std::size_t>(number) * kBookingSize;
    undo.numbers.push_back(number);
    undo.records.append(books.records, at, kBookingSize);
    undo.loggedBy.push_back(books.loggedBy[number]);
    books.records.replace(at, kBookingSize, reinterpret_cast<const char*>(after), kBookingSize);
    books.loggedBy[number] = sequence;
    books.countLow = std::max(books.countLow, number);
    books.countHigh = std::max(books.countHigh, number);
}

// Holds the entries of a batch back until the last has come. Each must be the next in the row:
// after 1/3 and 2/3, another 1/3 drops both and starts anew, while a 3/3 with nothing before it is
// dropped itself.
void FollowBatch(LoggedBooks& books, const LogEntry& entry) {
    std::int32_t i = 0, k = 0;
    if (!BatchPlace(entry, i, k) || i != static_cast<std::int32_t>(books.batch.size()) + 1) {
        books.batch.clear();
        if (i != 1) return;
    }
    books.batch.push_back(entry);
    // A batch counts only once its last entry is there.
    if (i != k) return;
    // One undo under the last entry's number covers the whole batch, so that a failure entry
    // naming that number takes all of it back. Each booking still keeps the number of its own
    // entry.
    BeginUndo(books, entry.sequence);
    for (const LogEntry& stored : books.batch) {
        std::int32_t number = 0;
        Record after;
        if (WriteOf(stored, number, after)) WriteBooking(books, number, after, stored.sequence);
    }
    books.batch.clear();
}

// With the list 3,1,2 new booking 1 takes the record of old booking 3 together with the entry that
// vouched for it, so a comparison still names the entry that wrote the content. The records are
// copied from the undo, because books.records is being overwritten in the loop.
void FollowSort(LoggedBooks& books, const LogEntry& entry) {
    // A sort moves any booking to any place.
    MakeRoom(books, kMaxBookings);
    BeginUndo(books, entry.sequence);
    Undo& undo = books.undo;
    undo.wholeFile = true;
    undo.allRecords = books.records;
    undo.allLoggedBy = books.loggedBy;
    std::vector<std::int16_t> oldNumberOfNew;
    SortMovesOf(entry, oldNumberOfNew);
    // Places that get no readable old number, and those behind the new end, stay unknown.
    std::fill(books.loggedBy.begin(), books.loggedBy.end(), 0);
    for (std::size_t k = 1; k <= oldNumberOfNew.size() && k <= kMaxBookings; ++k) {
        std::int32_t old = oldNumberOfNew[k - 1];
        if (old < 1) continue;
        books.records.replace(k * kBookingSize, kBookingSize, undo.allRecords,
                              static_cast<std::size_t>(old) * kBookingSize, kBookingSize);
        books.loggedBy[k] = undo.allLoggedBy[old];
    }
    books.countLow = books.countHigh = static_cast<std::int32_t>(oldNumberOfNew.size());
}

// A write that failed may or may not have reached the file: what it wrote
// is no longer known, and the count may be the one before or after it.
void FollowFailure(LoggedBooks& books, const LogEntry& entry) {
    // Only the last write can be taken back, as there is one undo. 0 is refused because an undo
    // without a write carries that number.
    std::int32_t failed = 0;
    Undo& undo = books.undo;
    if (!LoggedNumber(entry.Field("eintrag"), failed) || failed != undo.sequence || failed == 0)
        return;
    for (std::int32_t number : undo.numbers) books.loggedBy[number] = 0;
    if (undo.wholeFile) std::fill(books.loggedBy.begin(), books.loggedBy.end(), 0);
    if (undo.masterData) books.masterDataBy = 0;
    // With 10 bookings before and a failed booking 11 the range becomes 10..11, and a file of
    // either count fits.
    books.countLow = std::min(books.countLow, undo.countLow);
    books.countHigh = std::max(books.countHigh, undo.countHigh);
    undo = Undo{};
}

// The books before the write logged last.
LoggedBooks BeforeLastWrite(const LoggedBooks& books) {
    // Restores counts and bookings only; CompareWithFiles compares the old master data itself.
    LoggedBooks before = books;
    const Undo& undo = books.undo;
    before.countLow = undo.countLow;
    before.countHigh = undo.countHigh;
    if (undo.wholeFile) {
        before.records = undo.allRecords;
        before.loggedBy = undo.allLoggedBy;
    }
    // Backwards, so that a booking written twice in one batch ends with its oldest content.
    for (std::size_t n = undo.numbers.size(); n-- > 0;) {
        std::int32_t number = undo.numbers[n];
        before.records.replace(static_cast<std::size_t>(number) * kBookingSize, kBookingSize,
                               undo.records, n * kBookingSize, kBookingSize);
        before.loggedBy[number] = undo.loggedBy[n];
    }
    return before;
}

// The first booking that differs from a file of count bookings, in words;
// empty when none does. records holds the file's records from number first
// on, as far as the books name them.
Text FirstDifference(const LoggedBooks& books, std::int32_t count, std::string_view records,
                     std::int32_t first = 0) {
    // A log that states no count allows no booking at all. With a range of 10..11, files of 10 or
    // 11 bookings pass, 9 reports booking 10 as missing, and 12 reports that no entry names
    // booking 12.
    std::int32_t low = books.known ? books.countLow : 0;
    std::int32_t high = books.known ? books.countHigh : 0;
    // Runs up to low as well, or bookings missing at the end of a short file would not be seen.
    for (std::int32_t number = 1; number <= std::max(count, low); ++number) {
        std::size_t index = static_cast<std::size_t>(number);
        std::int32_t by = index < books.loggedBy.size() ? books.loggedBy[index] : 0;
        std::size_t at = index * kBookingSize;
        // The position within records, which start at first. A booking with an entry whose record
        // lies outside them counts as different, so the caller must hand over records that cover
        // the bookings written.
        std::size_t stored = static_cast<std::size_t>(number - first) * kBookingSize;
        bool differs = number > count || number > high ||
                       (by > 0 && (stored >= records.size() ||
                                   records.substr(stored, kBookingSize) !=
                                       std::string_view(books.records).substr(at, kBookingSize)));
        if (!differs) continue;
        Text named = "Buchung Nr. " + std::to_string(number);
        Text entry = "Eintrag Nr. " + std::to_string(by);
        if (number > count)
            return named + " fehlt" + (by > 0 ? ", " + entry + " nennt sie." : Text("."));
        if (number > high) return "Kein Eintrag nennt die " + named + ".";
        return named + " ist anders als in " + entry + ".";
    }
    return {};
}

}  // namespace

// Entries must come in the order of the log, since each write replaces the undo of the one before.
void FollowLoggedEntry(LoggedBooks& books, const LogEntry& entry) {
    // Set for entries that write nothing too: CompareWithFiles sees from it whether the last write
    // is also the last entry.
    books.lastSequence = entry.sequence;
    const Text& kind = entry.kind;
    // Any entry that is not part of a batch ends one left incomplete, which then never counts.
    if (kind != kLogNewBooking || entry.Field(kBatchKey).empty()) books.batch.clear();
    std::int32_t number = 0;
    if ((kind == kLogState || kind == kLogCreated) &&
        LoggedNumber(entry.Field("buchungen"), number)) {
        // The log's first entries: a state whose records the log does not hold.
        books.known = true;
        // The count is exact, but no record's content is known. An entry without a readable count
        // gets no further than lastSequence.
        books.countLow = books.countHigh = number;
        std::fill(books.loggedBy.begin(), books.loggedBy.end(), 0);
        books.undo = Undo{};
    } else if (kind == kLogNewBooking && !entry.Field(kBatchKey).empty()) {
        FollowBatch(books, entry);
    } else if (IsBookingWrite(entry)) {
        Record after;
        // An entry that does not read leaves the books and the undo of the write before as they
        // are.
        if (!WriteOf(entry, number, after)) return;
        BeginUndo(books, entry.sequence);
        WriteBooking(books, number, after, entry.sequence);
    } else if (kind == kLogSort) {
        FollowSort(books, entry);
    } else if (kind == kLogMasterData) {
        Text after;
        if (!BytesOfHex(entry.Field("nachher"), after) || after.size() != kMasterDataSize) return;
        BeginUndo(books, entry.sequence);
        books.undo.masterData = true;
        books.undo.oldMasterData = books.masterData;
        books.undo.oldMasterDataBy = books.masterDataBy;
        books.masterData = after;
        books.masterDataBy = entry.sequence;
    } else if (kind == kLogFailed) {
        FollowFailure(books, entry);
    }
}

// Must widen and set the range as FollowLoggedEntry does, but reads no records, so a line costs
// little.
void FollowCount(LoggedCount& count, std::string_view line) {
    std::size_t from = 0;
    // Skips sequence, date and time; the kind is the fourth word. A line with fewer than three
    // blanks is passed over.
    for (int word = 0; word < 3 && from != std::string_view::npos; ++word) {
        from = line.find(' ', from);
        if (from != std::string_view::npos) ++from;
    }
    if (from == std::string_view::npos) return;
    std::string_view kind = line.substr(from, line.find(' ', from) - from);
    std::int32_t sequence = 0, number = 0;
    if (!LoggedNumber(line.substr(0, line.find(' ')), sequence)) return;
    if (kind == kLogState || kind == kLogCreated) {
        if (!LoggedNumber(FieldOfLine(line, "buchungen"), number)) return;
        count.known = true;
        count.low = count.high = number;
        // A failure entry after this can no longer reach back to a write before the stated count.
        count.lastWrite = 0;
        return;
    }
    if (kind == kLogFailed) {
        // A failed write may have reached the file or not.
        if (!LoggedNumber(FieldOfLine(line, "eintrag"), number) || number != count.lastWrite)
            return;
        count.low = std::min(count.low, count.lowBefore);
        count.high = std::max(count.high, count.highBefore);
        count.lastWrite = 0;
        return;
    }
    bool bookingWrite =
        kind == kLogNewBooking || kind == kLogChangedBooking || kind == kLogDeletedBooking;
    if (!bookingWrite && kind != kLogSort && kind != kLogMasterData) return;
    std::string_view place = FieldOfLine(line, kBatchKey);
    std::size_t slash = place.find('/');
    // A batch counts only with its last entry.
    if (slash != std::string_view::npos && place.substr(0, slash) != place.substr(slash + 1))
        return;
    // Set for changes, deletions and master data saves too, so a failure entry is matched against
    // the latest write of whatever kind. A master data save leaves the counts alone, so its
    // failure widens nothing.
    count.lastWrite = sequence;
    count.lowBefore = count.low;
    count.highBefore = count.high;
    if (kind == kLogSort) {
        std::string_view moves = FieldOfLine(line, "alt");
        // "-" is how LogSort writes an empty list; otherwise 3,1,2 has two commas and so three
        // bookings.
        number = moves == "-"
                     ? 0
                     : static_cast<std::int32_t>(std::count(moves.begin(), moves.end(), ',')) + 1;
        count.low = count.high = number;
    } else if (bookingWrite && LoggedNumber(FieldOfLine(line, "nr"), number)) {
        count.low = std::max(count.low, number);
        count.high = std::max(count.high, number);
    }
}

// Any count from low to high passes, since after a failed write either may be right.
Text CompareCount(const LoggedCount& count, std::int32_t bookings) {
    // A log emptied names no booking at all.
    std::int32_t high = count.known ? count.high : 0;
    if (bookings > high)
        return "Kein Eintrag nennt die Buchung Nr. " + std::to_string(high + 1) + ".";
    if (count.known && bookings < count.low)
        return "Buchung Nr. " + std::to_string(bookings + 1) + " fehlt.";
    return {};
}

// The range begins inside out, so the first booking taken sets both ends. It stays so, with last
// 0, when the last entry is a sort, a master data save or a failure; first and last then mean
// nothing.
bool LastWriteSpan(const LogCheck& check, std::int32_t& first, std::int32_t& last) {
    first = kMaxBookings + 1;
    last = 0;
    auto take = [&first, &last](const LogEntry& entry) {
        std::int32_t number = 0;
        if (!IsBookingWrite(entry) || !LoggedNumber(entry.Field("nr"), number) || number < 1 ||
            number > kMaxBookings)
            return;
        first = std::min(first, number);
        last = std::max(last, number);
    };
    if (check.lastBatch.empty())
        take(check.last);
    else
        for (const LogEntry& entry : check.lastBatch) take(entry);
    return last > 0;
}

Text CompareLastWrite(const LogCheck& check, std::int32_t count, std::int32_t first,
                      std::string_view records) {
    LoggedBooks books;
    books.known = true;
    // The entries before are not followed, so how many bookings stood behind the one written is
    // open: after a change of booking 5 the file must hold at least 5, and only record 5 is
    // compared.
    books.countHigh = kMaxBookings;
    if (check.lastBatch.empty())
        FollowLoggedEntry(books, check.last);
    else
        for (const LogEntry& entry : check.lastBatch) FollowLoggedEntry(books, entry);
    const Text& kind = check.last.kind;
    // A new booking was the last: none can be behind it.
    if (kind == kLogNewBooking) books.countHigh = books.countLow;
    // No undo means that no write was replayed, as with a failure entry or an incomplete batch.
    // There is nothing to compare then, and the limits set above must not be taken for a count.
    if (books.undo.sequence == 0 && kind != kLogState && kind != kLogCreated) return {};
    return FirstDifference(books, count, records, first);
}

// Wants books that followed the whole log. What differs is reported; what merely waits to be
// finished from the log is set as pending instead.
FilesCompared CompareWithFiles(const LoggedBooks& books, std::string_view bookings,
                               std::string_view masterData) {
    FilesCompared compared;
    std::int32_t count =
        BookingCountOfRecords(static_cast<std::int32_t>(bookings.size() / kBookingSize));
    compared.difference = FirstDifference(books, count, bookings);
    // A crash after the entry and before the data: the next start finishes it.
    if (!compared.difference.empty() && books.undo.sequence != 0 &&
        books.undo.sequence == books.lastSequence &&
        FirstDifference(BeforeLastWrite(books), count, bookings).empty()) {
        compared.difference.clear();
        compared.pending = true;
    }
    compared.differs = !compared.difference.empty();
    // Here the file still holds the old master data while the last entry already names the new
    // ones, so it is pending and does not differ.
    bool masterPending = books.undo.masterData && books.undo.sequence == books.lastSequence &&
                         masterData.substr(0, kMasterDataSize) == books.undo.oldMasterData;
    compared.masterDiffers = books.masterDataBy > 0 &&
                             masterData.substr(0, kMasterDataSize) != books.masterData &&
                             !masterPending;
    compared.pending = compared.pending || masterPending;
    compared.masterDataBy = books.masterDataBy;
    return compared;
}

}  // namespace store
