// The writes of the books: every change of the bookings or master data
// files goes through here. Each write reads what the file holds now (the
// change log's "before"), appends its log entry and puts it on the disk,
// writes the data and puts them on the disk; a write that fails after its
// entry is logged as failed (FEHLGESCHLAGEN), and a booking write behind the
// last one cuts off what part of a record it left. The books are those
// open now: the files and counts of store/data_state.h; before anything is
// written, each write makes sure that its file is still the one at its name
// and fits BookingCount. Nothing here shows a window or waits for a key;
// the caller reports the result code.
#pragma once

#include <cstdint>
#include <vector>

#include "store/change_log.h"
#include "store/records.h"

namespace store {

// A batch that does not fit behind the last booking: nothing written.
constexpr IoResult kNoRoomForBookings = 200;
// The open file is no longer the one at its name (replaced, moved away), or
// its size does not fit BookingCount (written over from outside): nothing
// written. The caller says so and rereads the books (RereadBooks).
constexpr IoResult kChangedOutside = 201;

// Stores record as booking number (1..BookingCount + 1); BookingCount grows
// by a booking behind the last.
IoResult StoreBooking(std::int16_t number, const BookingRecord& record);

// Stores the bookings behind the last, as BookingCount + 1 on, with all
// their log entries in one write and all records in one write, each synced
// once: stored whole or not at all. A reference goes into its booking's log
// entry (see LoggedReferences). BookingCount grows by the batch.
IoResult StoreNewBookings(const std::vector<NewBooking>& bookings);

// Replaces the bookings file by the sorted one: records as the sort read
// them (record 0 first), new booking k from records[oldNumberOfNew[k - 1]],
// blankCut blank bookings cut off the end. The new file takes the old one's
// place in one rename or not at all; replaced tells which (also with a
// code: a failed sync of the folder after it). Once replaced, BookingsFile
// is open on the new file (unless its opening failed) and BookingCount
// follows it.
IoResult StoreSortedBookings(const std::vector<BookingRecord>& records,
                             const std::vector<std::int16_t>& oldNumberOfNew, std::int16_t blankCut,
                             bool& replaced);

// Replaces the master data file by record in one rename (in place only in
// a folder this user may not write); replaced as for the sort, and
// MasterDataFile is then open on the new file.
IoResult StoreMasterData(const MasterDataRecord& record, bool& replaced);

// Opens both files again at their names and reads BookingCount and
// *MasterData from them, as after kChangedOutside; the master data in memory
// are given up.
IoResult RereadBooks();

}  // namespace store
