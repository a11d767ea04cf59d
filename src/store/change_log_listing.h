// The change log as a German listing for people: every change with its old
// and new values, in UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/change_log.h"

namespace store {

// The listing of the checked entries; with booking > 0 only the entries of
// that booking's history, followed back through the sorts that renumbered it.
std::string ChangeLogListing(const LogCheck& check, std::int16_t booking = 0);

// ---- the listing entry by entry, for a log read in a stream ----
std::string ListingHeading();
// Has reading list the entries ahead, several at once; AppendListed then
// appends the listing of the entry it hands on.
void ListEntriesAhead(LogReading& reading);
void AppendListed(std::string& out, const LogReading& reading, const LogEntry& entry);
// One booking's history read forward, from the lists of all sorts in order
// (see SortMovesOf): its number after s sorts, and whether sort s + 1 gave
// it its next number (0 and false before it was written).
struct BookingHistory {
    std::vector<std::int16_t> numbers;
    std::vector<bool> sortChosen;
};
BookingHistory HistoryThroughSorts(const std::vector<std::vector<std::int16_t>>& sortMoves,
                                   std::int16_t booking);
// Whether entry belongs to the history; sortsSeen counts the sorts read so far.
bool InHistory(const BookingHistory& history, std::size_t& sortsSeen, const LogEntry& entry);

}  // namespace store
