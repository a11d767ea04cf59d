// Opening a year's books: the data directory's lock, the master data, the
// bookings file and the change log, with the checks of the program's start.
// The program asks its questions between the steps; a companion program
// takes them in one call, OpenBooks, without a window.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/files/files.h"
#include "store/change_log.h"
#include "store/records.h"

namespace store {

// ---- the steps ----
// Sets Year and YearText.
void SetBooksYear(std::int16_t year);
// Sets DataDirectory (normalised) and binds MasterDataFile and BookingsFile,
// both closed, to the full paths of the year's books in it.
platform::IoResult LocateBooks(std::string_view directory);
// Takes the lock of the data directory located, one program per directory:
// code 0 with inUse when another program holds it. Leftover temporaries of
// ended programs go once it is taken.
platform::IoResult LockBooks(bool& inUse);
// Whether a program holds the lock of the books in a directory; takes none.
platform::IoResult BooksInUse(std::string_view directory, bool& inUse);
// New data files, complete or not at all, named in the change log's first
// entries: the master data from *MasterData, the bookings with record 0 alone.
platform::IoResult CreateMasterDataFile();
platform::IoResult CreateBookingsFile();
// Opens the master data file and reads *MasterData; the file stays open.
// readFailed tells a file that opened but holds no master data record.
platform::IoResult ReadMasterDataFile(bool& readFailed);
// Opens both files for work and sets BookingCount.
platform::IoResult OpenBooksForWork();

// ---- in one call ----
enum class BooksResult {
    kOpen,               // locked, both files open for work, the log started
    kInUse,              // another program (finorak) holds the directory
    kNoMasterData,       // FINORAK.STD is missing
    kInvalidMasterData,  // FINORAK.STD holds no master data (code says why)
    kNoBookings,         // FINORAK.Bxx is missing
    kFailed,             // a file operation failed (code)
};
struct BooksOpening {
    BooksResult result = BooksResult::kFailed;
    platform::IoResult code = 0;
    bool createdMasterData = false;  // FINORAK.STD was made by this call
    bool createdBookings = false;    // FINORAK.Bxx was made by this call
    ChangeLogStart log;              // kOpen: what the change log's start found
};
// What OpenBooks makes when it is missing; by default nothing.
struct BooksCreation {
    const MasterDataRecord* masterData = nullptr;  // the content of a new FINORAK.STD
    bool bookings = false;                         // a new, empty FINORAK.Bxx
};
// Opens a year's books in a directory (as typed or normalised) for a program
// without a screen. The lock stays held until the process ends or another
// directory is locked. MasterData points to a record of the store when no
// block was allocated before.
BooksOpening OpenBooks(std::string_view directory, std::int16_t year,
                       const BooksCreation& create = {});

}  // namespace store
