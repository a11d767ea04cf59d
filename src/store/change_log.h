// The change log FINORAK.Pxx beside the bookings file: one line of plain
// text per change of the books, only ever appended to, each line chained to
// the one before by SHA-256. Every write of the books first appends its entry
// and puts it on the disk, so that after a crash the next start can finish
// the write from the log.
//
//   FINORAK-PROTOKOLL 1
//   <sequence> <YYYY-MM-DD> <hh:mm:ss> <KIND> <key=value ...> <chain>
//
// chain = SHA-256 (hex) of the previous line's chain, a blank, and this line
// up to the blank before its chain; the header line's chain is the SHA-256
// of the header itself. Records are written as hexadecimal bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/files.h"
#include "platform/text.h"
#include "store/hex_text.h"
#include "store/records.h"

namespace store {

using platform::IoResult;

// ---- the kinds of entry ----
inline constexpr std::string_view kLogCreated = "ANGELEGT";  // datei sha256 [buchungen]
inline constexpr std::string_view kLogState = "BESTAND";     // datei sha256 buchungen stammdaten
inline constexpr std::string_view kLogNewBooking = "NEU";  // nr vorher nachher [referenz] [stapel]
inline constexpr std::string_view kLogChangedBooking = "GEAENDERT";  // nr vorher nachher
inline constexpr std::string_view kLogDeletedBooking = "GELOESCHT";  // nr vorher nachher
inline constexpr std::string_view kLogSort = "SORTIERT";  // alt abgeschnitten vorher nachher
inline constexpr std::string_view kLogMasterData = "STAMMDATEN";       // vorher nachher
inline constexpr std::string_view kLogFailed = "FEHLGESCHLAGEN";       // eintrag code
inline constexpr std::string_view kLogCompleted = "VERVOLLSTAENDIGT";  // eintrag
inline constexpr std::string_view kLogCutOff = "ABGESCHNITTEN";        // sha256
// The fields of a new booking stored in a batch.
inline constexpr std::string_view kReferenceKey = "referenz";  // the reference, hexadecimal
inline constexpr std::string_view kBatchKey = "stapel";        // i/k: the i-th of k

// One entry as read back from its line.
struct LogEntry {
    std::int32_t sequence = 0;
    Text date;  // YYYY-MM-DD
    Text time;  // hh:mm:ss
    Text kind;
    std::vector<std::pair<Text, Text>> fields;  // key=value, in the order written
    Text chain;
    // The value of key, empty when the entry has none; it lives as long as
    // the entry stays as it is.
    std::string_view Field(std::string_view key) const;
};

// What a check of the whole log found.
struct LogCheck {
    bool intact = true;             // every line chains to the one before
    std::int32_t badLine = 0;       // the first line that does not (1 = header), else 0
    Text badSequence;               // the sequence number written in that line
    std::int32_t entryCount = 0;    // entry lines, a closed-off cut line not counted
    std::vector<LogEntry> entries;  // every readable entry in order, when kept
    LogEntry last;  // the last entry; kind empty unless it chains to the line before
    // The entries so far of the batch the last entry belongs to (see
    // LogNewBookings), empty when it belongs to none.
    std::vector<LogEntry> lastBatch;
    Text headerRest;       // what a header line cut off in the middle lacks
    bool tailCut = false;  // the last line has no line end: its write was cut off
    Text tail;             // that line
    Text lastChain;        // the chain value the next entry continues from
    std::int32_t nextSequence = 1;
};

// ---- the log as text ----
// Checks the chain of a whole log file's content. After a bad line the check
// goes on from the chain value written there, so that the entries after it
// are still read. Without keepEntries only the last entry is kept.
LogCheck CheckLog(std::string_view content, bool keepEntries = true);
// Reads an entry line into entry, whose texts keep their room: one entry
// read line after line takes no new memory.
bool ParseLogEntry(std::string_view line, LogEntry& entry);
// The same check over content that comes in pieces of any size (a file read
// in blocks), each readable entry handed to onEntry as it is read, so that
// memory does not grow with the log.
struct LogReading {
    LogCheck check;                                // entries stay empty
    std::function<void(const LogEntry&)> onEntry;  // may be empty
    std::function<void(std::string_view)> onLine;  // each entry line as it is, may be empty
    // With onEntry, each whole line of a piece is read ahead into an entry,
    // several lines at once, and makeAhead (may be empty) makes a text of
    // each entry so read. madeAhead is what it made of the entry handed to
    // onEntry, null where it made nothing of it.
    std::function<void(const LogEntry& entry, std::string& made)> makeAhead;
    const std::string* madeAhead = nullptr;
    std::vector<LogEntry> readAhead;  // a piece's entries read ahead, their room kept
    std::vector<std::string> made;    // and what makeAhead made of them
    Text previous;                    // the chain value the next line continues
    std::int32_t expected = 1;        // the sequence number the next line must have
    std::int32_t lineNumber = 0;      // lines read whole
    Text partial;                     // what came after the last line end
    Text held;                        // a line that does not chain, until the next shows
    bool holding = false;             // whether it closes it off
    Text lastLine;                    // the last entry line read, once its piece is read
    std::string_view lastInPiece;     // that line while its piece is being read
    bool lastSound = false;           // and whether it chained
    LogEntry entry;                   // the entry handed to onEntry, read again for each line
};
void ReadLogPiece(LogReading& reading, std::string_view piece);
// After the last piece: the end of the check (tail, last entry, next chain).
void FinishLogReading(LogReading& reading);
// The whole log file at fullPath through reading, in blocks.
IoResult ReadLogFile(std::string_view fullPath, LogReading& reading);
// The first bad line of a check in words: "Eintrag Nr. 17 in Zeile 18",
// "Eintrag in Zeile 18" or "Eintrag: die Kopfzeile (Zeile 1)".
Text DescribeFirstBadEntry(const LogCheck& check);
// One line of the log with its line end, chained to previousChain.
Text LogLine(std::int32_t sequence, std::string_view kind,
             const std::vector<std::pair<Text, Text>>& fields, std::string_view previousChain);
inline constexpr std::string_view kLogHeader = "FINORAK-PROTOKOLL 1";

// The value of key in an entry line as it is, empty when it has none.
std::string_view FieldOfLine(std::string_view line, std::string_view key);

// The count of bookings the entry lines imply, followed line by line
// without reading every entry whole (cheap enough for each start).
struct LoggedCount {
    bool known = false;  // a state of the bookings file was logged
    std::int32_t low = 0, high = 0;
    std::int32_t lastWrite = 0;                  // the entry of the last new booking or sort
    std::int32_t lowBefore = 0, highBefore = 0;  // the counts before it
};
void FollowCount(LoggedCount& count, std::string_view line);

// ---- writing ----
// The log's full path beside the bookings file: FINORAK.P and the year digits.
Text ChangeLogPath();
// Appends the entry of a booking write before the record is written;
// new / changed / deleted follows from before and after.
IoResult LogBookingWrite(std::int16_t number, const BookingRecord& before,
                         const BookingRecord& after);
// Appends the entries of a batch of new bookings, numbered from first on,
// in one write and one sync. Each entry is a new booking's with the field
// stapel=i/k (the i-th of k), and with referenz=<hex> when its reference is
// not empty; the batch counts as stored only when all k entries are there.
struct NewBooking {
    BookingRecord record;
    Text reference;  // code page 437, empty for none
};
IoResult LogNewBookings(std::int16_t first, const std::vector<NewBooking>& bookings);
// Appends the entry of a sort before the sorted file replaces the old one:
// old holds the whole records as the sort read them, sorted the file after
// it; new booking k is old booking oldNumberOfNew[k - 1], and blankCut blank
// bookings were cut off the end.
IoResult LogSort(std::string_view old, std::string_view sorted,
                 const std::vector<std::int16_t>& oldNumberOfNew, std::int16_t blankCut);
// Appends the entry of a master data save before the file is replaced.
IoResult LogMasterDataSave(const MasterDataRecord& before, const MasterDataRecord& after);
// Appends that the write logged last did not reach the file (code), so that
// the next start does not finish it.
IoResult LogWriteFailed(IoResult code);
// Closes the log file; the next entry opens it again.
void CloseChangeLog();

// ---- reading ----
// A whole number as an entry writes it: its digits alone, within 32 bits.
bool LoggedNumber(std::string_view text, std::int32_t& number);
bool IsBookingWrite(const LogEntry& entry);  // a new, changed or deleted booking
// The list of a sort entry (alt): the old number of each new one, 0 for one
// that does not read; false when any does not.
bool SortMovesOf(const LogEntry& entry, std::vector<std::int16_t>& oldNumberOfNew);
// The place of a batch's entry (stapel=i/k); false for an entry of no batch.
bool BatchPlace(const LogEntry& entry, std::int32_t& i, std::int32_t& k);
// For each of the check's entries, whether it is a write the log holds as
// done: not one that a FEHLGESCHLAGEN entry names (for a batch: its last
// entry), nor part of a batch whose entries did not all reach the log.
std::vector<bool> WritesDone(const LogCheck& check);
// The new bookings stored with a reference, as the log holds them.
struct LoggedReference {
    std::int16_t number = 0;  // the number it got when it was stored
    Text reference;           // code page 437
};
std::vector<LoggedReference> LoggedReferences(const LogCheck& check);
// Reads the log of the open books whole (a missing log holds none).
IoResult ReadLoggedReferences(std::vector<LoggedReference>& references);

// ---- start-up ----
// A data file that start-up has just created, for the log's first entries.
void NoteFileCreated(std::string_view fullPath);

// What the start of the log found and did.
struct ChangeLogStart {
    IoResult code = 0;         // a failure reading or writing the log, else 0
    bool unavailable = false;  // the log could not be opened: the books are written without it
    LogCheck check;            // the chain as found
    Text completed;            // the kind of the write finished from the log, empty if none
    std::int16_t completedNumber = 0;  // its booking number, for a booking write
    std::int16_t completedFirst = 0;   // the first one written, before it for a batch
    // The booking of the booking write logged last that the file holds
    // neither as before nor as after it (edited from outside), or 0: then
    // the log and the file disagree, and nothing was written.
    std::int16_t disagreeing = 0;
    // Where the bookings file is not what the log's last write left in it
    // (code page 437 words), empty when it is: a log cut off or a file
    // changed from outside.
    Text disagreement;
    LoggedCount count;  // the bookings the log implies
};
// After the directory lock, before the files are opened for work: checks the
// chain, starts a missing log with the state of the books, closes off a
// cut-off last line, and finishes the write logged last if it did not reach
// the files (MasterData is read again when the master data are finished).
ChangeLogStart StartChangeLog();

}  // namespace store
