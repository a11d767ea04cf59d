// The books as the change log says they must be, built entry by entry and
// compared with the data files. The chain shows a log edited line by line;
// this shows a log cut at a line end or emptied, and an entry rewritten with
// its chain, wherever the files still hold what the lost entries wrote.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "store/change_log.h"

namespace store {

// What the log's entries leave the bookings and master data files holding.
struct LoggedBooks {
    bool known = false;                        // the log names a state of the bookings file
    std::int32_t countLow = 0, countHigh = 0;  // the bookings the file may hold
    Text records;                              // record nr at nr * kBookingSize, as logged last
    std::vector<std::int32_t> loggedBy;        // [nr]: that entry's number, 0 where none is known
    Text masterData;                           // the master data as logged last, empty for none
    std::int32_t masterDataBy = 0;             // that entry's number
    std::vector<LogEntry> batch;               // the entries so far of a batch being read
    std::int32_t lastSequence = 0;             // the last entry read
    // The write logged last, so that a FEHLGESCHLAGEN entry can take it
    // back and a file it has not reached yet is told from a wrong one.
    struct Undo {
        std::int32_t sequence = 0;  // its entry (of a batch the last), 0 for none
        std::int32_t countLow = 0, countHigh = 0;
        std::vector<std::int32_t> numbers;  // the bookings it wrote
        Text records;                       // their records before it, one after the other
        std::vector<std::int32_t> loggedBy;
        bool wholeFile = false;  // a sort: all records before it
        Text allRecords;
        std::vector<std::int32_t> allLoggedBy;
        bool masterData = false;
        Text oldMasterData;
        std::int32_t oldMasterDataBy = 0;
    } undo;
};
void FollowLoggedEntry(LoggedBooks& books, const LogEntry& entry);

// The comparison with the files' content.
struct FilesCompared {
    bool differs = false;        // the bookings file is not what the log implies
    Text difference;             // the first booking that differs, in words (code page 437)
    bool pending = false;        // the files lack only the last write: the next start finishes it
    bool masterDiffers = false;  // the master data differ (they serve every year's books)
    std::int32_t masterDataBy = 0;
};
FilesCompared CompareWithFiles(const LoggedBooks& books, std::string_view bookings,
                               std::string_view masterData);

// The cheap part for the start: whether a bookings file of count bookings
// holds what the log's last write (or whole batch) wrote, and no booking
// behind the last new one; the difference in words, empty when there is
// none. Only the records that write names are looked at: records holds the
// file's records from number first on, up to the last it names (see
// LastWriteSpan) or the end of the file.
Text CompareLastWrite(const LogCheck& check, std::int32_t count, std::int32_t first,
                      std::string_view records);
// The lowest and the highest booking the log's last write (or whole batch)
// names; false when it names none.
bool LastWriteSpan(const LogCheck& check, std::int32_t& first, std::int32_t& last);
// The same for the count the start followed (see FollowCount) and the
// file's count of bookings.
Text CompareCount(const LoggedCount& count, std::int32_t bookings);

}  // namespace store
