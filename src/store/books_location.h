// Where a year's books lie: the data directory as the user names it, the
// year, and the names of the files the books keep in that directory. No
// other file builds those names.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/text.h"

namespace store {

// The data directory as typed (DOS view): blanks trimmed, capitals, ":"
// after a lone drive letter A..F, "\" at the end unless it ends in ":" or "\".
Text NormaliseDirectory(std::string_view line);
// The year of an entry at the year prompt or on a command line (empty:
// today's; two digits 89..99 and 00..88 in their century), or false when the
// entry is refused.
bool YearOfEntry(const Text& line, std::int32_t today, std::int32_t& year);
// The third and fourth digit of the year, as the file names carry them.
Text YearTextOf(std::int16_t year);

// The files in a normalised directory, DOS view: the master data, which
// serve every year, and the year's bookings and change log.
Text MasterDataName(std::string_view directory);                            // FINORAK.STD
Text BookingsName(std::string_view directory, std::string_view yearText);   // FINORAK.Bxx
Text ChangeLogName(std::string_view directory, std::string_view yearText);  // FINORAK.Pxx
// The lock file, where the directory itself cannot be locked.
Text LockFileName(std::string_view directory);  // FINORAK.LCK
// The name of a file without its directory (DOS view).
Text FileNameOf(std::string_view fullPath);
// The change log beside a bookings file given by its full path.
Text ChangeLogBeside(std::string_view bookingsPath);
// Whether a file name without directory, in any case, is the master data's
// or a bookings file's: the files whose temporaries a save leaves behind.
bool IsDataFileName(std::string_view name);

}  // namespace store
