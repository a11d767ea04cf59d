// The shared state of the data store, alive for the whole run.
#pragma once

#include <cstdint>

#include "platform/files/files.h"
#include "platform/text.h"
#include "store/records.h"

namespace store {

// The master data block, allocated once at start.
extern MasterDataRecord* MasterData;
// The one booking in memory.
extern BookingRecord BookingBuffer;
// Whole records of the bookings file minus the reserved record 0.
extern std::int16_t BookingCount;
// The calendar year of the books, and its third and fourth digit.
extern std::int16_t Year;
extern Text YearText;
// The data directory as normalised, and the full paths of both files.
extern Text DataDirectory;
extern Text MasterDataPath;
extern Text BookingsPath;
extern platform::DosFile MasterDataFile;
extern platform::DosFile BookingsFile;

constexpr std::int16_t kMaxBookings = 32767;

// The store's start values: no year, no directory, no bookings, both data
// files closed and unassigned, a blank BookingBuffer. MasterData is left to
// the frame, which allocates it.
void InitDataState();
// BookingCount of a bookings file with this many whole records.
std::int16_t BookingCountOfRecords(std::int32_t records);
// Opens the BookingsFile again for reading and writing with its record
// length, as every scan of the bookings begins; the old descriptor is closed.
platform::IoResult ReopenBookingsFile();

// Master data field access on the block in memory.
Text MasterField(TextField field);
void SetMasterField(TextField field, std::string_view text);
Text BookingField(TextField field);
void SetBookingField(TextField field, std::string_view text);

}  // namespace store
