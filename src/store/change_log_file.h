// The open change log file, shared by the writing of entries and the start-up.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "store/change_log.h"

namespace store {

using LogFields = std::vector<std::pair<Text, Text>>;

// Opens the log (a missing one is created: created), reads it whole and
// checks it, following the count of bookings when count is given.
IoResult OpenChangeLog(LogCheck& check, LoggedCount* count = nullptr, bool* created = nullptr);
// Appends one entry and puts it on the disk; a cut-off last line or header
// is closed off in the same write.
IoResult AppendLogEntry(std::string_view kind, const LogFields& fields);
// The same for several entries of one kind, in one write and one sync.
IoResult AppendLogEntries(std::string_view kind, const std::vector<LogFields>& entries);
// A log that start-up could not open: entries are dropped from then on, so
// that the books stay usable, until the log is closed.
void SetChangeLogUnavailable();
// Writes what closes off a cut-off last line or header, if anything does.
IoResult CloseOffCutLine();
// The sequence number of the last entry written, 0 before any.
std::int32_t LastLogSequence();
// The bookings file old after a sort: record 0 as it was, then new booking
// k from old booking oldNumberOfNew[k - 1]; false for a number not in old.
bool SortedBookings(std::string_view old, const std::vector<std::int16_t>& oldNumberOfNew,
                    Text& sorted);
// The whole content of a file, read through the file services.
IoResult ReadFileBytes(std::string_view fullPath, Text& bytes);
// At most most bytes of a file from byte from on, and the file's size.
constexpr std::int32_t kWholeFile = INT32_MAX;
IoResult ReadFilePart(std::string_view fullPath, std::int32_t from, std::int32_t most, Text& bytes,
                      std::int32_t& size);

}  // namespace store
