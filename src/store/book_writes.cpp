#include "store/book_writes.h"

#include <algorithm>

#include "platform/files/files.h"
#include "store/change_log_file.h"
#include "store/data_state.h"
#include "store/open_books.h"

namespace store {

namespace {

// The last booking that a failed write may have left in the file behind
// BookingCount, because cutting it off failed too (0: none); the next
// write behind the last goes over it.
std::int32_t leftUpTo = 0;

// After a failed write of count records behind the last booking the file
// may end in part of them; cutting it off at booking n leaves only whole
// bookings.
void DropPartialRecords(std::int16_t n, std::size_t count) {
    IoResult code = platform::Seek(BookingsFile, n);
    if (code == 0) code = platform::Truncate(BookingsFile);
    leftUpTo =
        code == 0 ? 0 : std::max<std::int32_t>(leftUpTo, n + static_cast<std::int32_t>(count) - 1);
}

// Whether the file open is still the one at its name, with whole records
// as many as it should hold; kChangedOutside if not.
IoResult CheckUnchanged(platform::DosFile& file, bool fits(std::int32_t records)) {
    bool same = false;
    std::int32_t records = 0;
    IoResult code = platform::StillAtItsName(file, same);
    if (code == 0 && same) code = platform::FileSize(file, records);
    if (code != 0) return code;
    return same && fits(records) ? 0 : kChangedOutside;
}

IoResult CheckBookingsFile() {
    return CheckUnchanged(BookingsFile, [](std::int32_t records) {
        std::int32_t count = BookingCountOfRecords(records);
        return count >= BookingCount && count <= std::max<std::int32_t>(BookingCount, leftUpTo);
    });
}

IoResult CheckMasterDataFile() {
    return CheckUnchanged(MasterDataFile, [](std::int32_t records) { return records >= 1; });
}

// Booking n as the file holds it now: the change log's "before".
IoResult StoredBooking(std::int16_t n, BookingRecord& stored) {
    stored = BlankBooking();
    if (n > BookingCount) return 0;
    IoResult code = platform::Seek(BookingsFile, n);
    return code == 0 ? platform::ReadRecord(BookingsFile, &stored) : code;
}

// What the master data file holds now: the change log's "before". A file
// that cannot be read now is no ground for a save (the log would record
// another "before" than the file's).
IoResult StoredMasterData(MasterDataRecord& stored) {
    stored = {};
    IoResult code = platform::Seek(MasterDataFile, 0);
    return code == 0 ? platform::ReadRecord(MasterDataFile, stored.bytes) : code;
}

// Writes count records from number on and puts them on the disk.
IoResult WriteBookings(std::int16_t number, const void* records, std::size_t count) {
    IoResult code = platform::Seek(BookingsFile, number);
    if (code == 0) code = platform::BlockWrite(BookingsFile, records, count * kBookingSize);
    return code == 0 ? platform::Commit(BookingsFile) : code;
}

// Once the log holds the write (logCode 0), writes count records from
// number on; a failure is logged and leaves no part of a record behind the
// last booking.
IoResult WriteLogged(IoResult logCode, std::int16_t number, const void* records,
                     std::size_t count) {
    IoResult code = logCode;
    if (code == 0) code = WriteBookings(number, records, count);
    if (code == 0) {
        auto last = static_cast<std::int16_t>(number + count - 1);
        if (last > BookingCount) BookingCount = last;
        return 0;
    }
    if (logCode == 0) LogWriteFailed(code);
    if (number > BookingCount) DropPartialRecords(number, count);
    return code;
}

}  // namespace

IoResult StoreBooking(std::int16_t number, const BookingRecord& record) {
    if (number < 1 || number > BookingCount + 1) return platform::kReadBeyondEnd;
    IoResult code = CheckBookingsFile();
    if (code != 0) return code;
    BookingRecord before{};
    code = StoredBooking(number, before);
    if (code == 0) code = LogBookingWrite(number, before, record);
    return WriteLogged(code, number, &record, 1);
}

IoResult StoreNewBookings(const std::vector<NewBooking>& bookings) {
    if (bookings.empty()) return 0;
    if (bookings.size() > static_cast<std::size_t>(kMaxBookings - BookingCount))
        return kNoRoomForBookings;
    if (IoResult code = CheckBookingsFile(); code != 0) return code;
    // A booking behind the last has the blank booking as its "before".
    auto first = static_cast<std::int16_t>(BookingCount + 1);
    std::vector<BookingRecord> records;
    records.reserve(bookings.size());
    for (const NewBooking& booking : bookings) records.push_back(booking.record);
    return WriteLogged(LogNewBookings(first, bookings), first, records.data(), records.size());
}

IoResult StoreSortedBookings(const std::vector<BookingRecord>& records,
                             const std::vector<std::int16_t>& oldNumberOfNew, std::int16_t blankCut,
                             bool& replaced) {
    replaced = false;
    if (IoResult code = CheckBookingsFile(); code != 0) return code;
    std::string_view old(reinterpret_cast<const char*>(records.data()),
                         records.size() * kBookingSize);
    Text sorted;
    if (!SortedBookings(old, oldNumberOfNew, sorted)) return platform::kReadBeyondEnd;
    // The new order is settled and the old file untouched: the change log
    // takes it first, so that the next start can redo a sort cut off here.
    IoResult code = LogSort(old, sorted, oldNumberOfNew, blankCut);
    if (code != 0) return code;
    // An overwrite in place could be stopped half done: the folder must take
    // the new file beside the old one.
    code = platform::ReplaceAndReopen(BookingsFile, sorted.data(), sorted.size(), kBookingSize,
                                      &replaced, platform::InPlace::Refused);
    if (!replaced) {
        LogWriteFailed(code);
        return code;
    }
    BookingCount = static_cast<std::int16_t>(oldNumberOfNew.size());
    leftUpTo = 0;
    return code;
}

IoResult StoreMasterData(const MasterDataRecord& record, bool& replaced) {
    replaced = false;
    IoResult code = CheckMasterDataFile();
    if (code != 0) return code;
    MasterDataRecord stored;
    code = StoredMasterData(stored);
    if (code == 0) code = LogMasterDataSave(stored, record);
    if (code != 0) return code;
    // The new content replaces the old file in one rename, so a full disk or
    // a crash leaves the old master data whole.
    code = platform::ReplaceAndReopen(MasterDataFile, record.bytes, kMasterDataSize,
                                      kMasterDataSize, &replaced);
    if (!replaced) LogWriteFailed(code);
    return code;
}

IoResult RereadBooks() {
    leftUpTo = 0;
    bool readFailed = false;
    IoResult code = ReadMasterDataFile(readFailed);
    return code == 0 ? OpenBooksForWork() : code;
}

}  // namespace store
