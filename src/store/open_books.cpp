/*
 * Opens one year's books in steps that pass their results on through shared globals: the year, the
 * directory, both paths and files, the master data record and the booking count. SetBooksYear
 * comes before LocateBooks, which builds the bookings path from YearText, and LocateBooks before
 * the lock and the file steps, which use what it set. OpenBooks runs the whole chain and ends at
 * the first step that does not succeed, before anything is created if the directory is in use.
 */
#include "store/open_books.h"

#include <cstring>

#include "platform/files/paths.h"
#include "store/books_location.h"
#include "store/data_state.h"

namespace store {

namespace {

// The master data of a program that allocates no block of its own.
MasterDataRecord ownMasterData;

// The opening is handed on with what it has gathered, so a failure in a late step still tells
// which files were created before it.
BooksOpening Ended(BooksResult result, platform::IoResult code, BooksOpening opening) {
    opening.result = result;
    opening.code = code;
    return opening;
}

}  // namespace

void SetBooksYear(std::int16_t year) {
    Year = year;
    YearText = YearTextOf(year);
}

// Both files are closed before they are bound to other paths. If a full path cannot be made, they
// stay closed and unbound to the new books, though DataDirectory has already changed.
platform::IoResult LocateBooks(std::string_view directory) {
    platform::Close(MasterDataFile);
    platform::Close(BookingsFile);
    DataDirectory = NormaliseDirectory(directory);
    // A full path is used whole, however long.
    platform::IoResult code = platform::FullPath(MasterDataName(DataDirectory), MasterDataPath);
    if (code == 0) code = platform::FullPath(BookingsName(DataDirectory, YearText), BookingsPath);
    if (code != 0) return code;
    platform::Assign(MasterDataFile, MasterDataPath);
    platform::Assign(BookingsFile, BookingsPath);
    return 0;
}

platform::IoResult LockBooks(bool& inUse) {
    return platform::LockDataDirectory(LockFileName(DataDirectory), IsDataFileName, inUse);
}

// Works on the directory given and leaves DataDirectory alone, so it can ask about other books
// than those located.
platform::IoResult BooksInUse(std::string_view directory, bool& inUse) {
    return platform::DataDirectoryInUse(LockFileName(NormaliseDirectory(directory)), inUse);
}

// Writes *MasterData as it stands, so the record must be filled first. The log is told only of a
// file that was really made.
platform::IoResult CreateMasterDataFile() {
    platform::IoResult code =
        platform::CreateWholeFile(MasterDataPath, MasterData->bytes, kMasterDataSize);
    if (code == 0) NoteFileCreated(MasterDataPath);
    return code;
}

platform::IoResult CreateBookingsFile() {
    BookingRecord reserved = BlankBooking();
    platform::IoResult code = platform::CreateWholeFile(BookingsPath, reserved.bytes, kBookingSize);
    if (code == 0) NoteFileCreated(BookingsPath);
    return code;
}

platform::IoResult ReadMasterDataFile(bool& readFailed) {
    readFailed = false;
    platform::IoResult code = platform::Reset(MasterDataFile, kMasterDataSize);
    if (code != 0) return code;
    code = platform::ReadRecord(MasterDataFile, MasterData);
    // Set only when the file opened and the read failed, which OpenBooks reports as
    // kInvalidMasterData instead of kFailed.
    readFailed = code != 0;
    return code;
}

platform::IoResult OpenBooksForWork() {
    // The master data file is open since its read; opening it again closes it first.
    platform::IoResult code = platform::Reset(MasterDataFile, kMasterDataSize);
    if (code == 0) code = platform::Reset(BookingsFile, kBookingSize);
    std::int32_t records = 0;
    if (code == 0) code = platform::FileSize(BookingsFile, records);
    // BookingCount keeps its old value unless both files opened and the size was read.
    if (code == 0) BookingCount = BookingCountOfRecords(records);
    return code;
}

BooksOpening OpenBooks(std::string_view directory, std::int16_t year, const BooksCreation& create) {
    BooksOpening opening;
    // A record allocated by the program before the call is kept and filled in place.
    if (MasterData == nullptr) MasterData = &ownMasterData;
    SetBooksYear(year);
    platform::IoResult code = LocateBooks(directory);
    bool inUse = false;
    if (code == 0) code = LockBooks(inUse);
    if (code != 0) return Ended(BooksResult::kFailed, code, opening);
    if (inUse) return Ended(BooksResult::kInUse, 0, opening);

    // Looked up only under the lock, so that another program keeping to it cannot create the file
    // between this test and the creation below.
    bool exists = false;
    platform::FileExists(MasterDataPath, exists, code);
    if (code != 0) return Ended(BooksResult::kFailed, code, opening);
    if (!exists) {
        if (create.masterData == nullptr) return Ended(BooksResult::kNoMasterData, 0, opening);
        // The new content goes through the shared record because CreateMasterDataFile writes from
        // there; the read below then treats new and existing files alike.
        std::memcpy(MasterData->bytes, create.masterData->bytes, kMasterDataSize);
        if ((code = CreateMasterDataFile()) != 0) return Ended(BooksResult::kFailed, code, opening);
        opening.createdMasterData = true;
    }
    bool readFailed = false;
    if ((code = ReadMasterDataFile(readFailed)) != 0)
        return Ended(readFailed ? BooksResult::kInvalidMasterData : BooksResult::kFailed, code,
                     opening);

    platform::FileExists(BookingsPath, exists, code);
    if (code != 0) return Ended(BooksResult::kFailed, code, opening);
    if (!exists) {
        if (!create.bookings) return Ended(BooksResult::kNoBookings, 0, opening);
        if ((code = CreateBookingsFile()) != 0) return Ended(BooksResult::kFailed, code, opening);
        opening.createdBookings = true;
    }
    // The log may finish a write that a crash cut off, before the files are opened for work.
    opening.log = StartChangeLog();
    // Coming after the log's start, this takes BookingCount from the file size as that step left
    // it.
    if ((code = OpenBooksForWork()) != 0) return Ended(BooksResult::kFailed, code, opening);
    return Ended(BooksResult::kOpen, 0, opening);
}

}  // namespace store
