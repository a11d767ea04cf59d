#include "bookings/booking_records.h"

#include "platform/files/files.h"
#include "store/change_log.h"
#include "store/data_state.h"
#include "store/error_box.h"
#include "store/records.h"

namespace bookings {

std::int16_t FormResult = 0;
bool BookingChanged = false;

namespace {

// After a failed write behind the last booking the file may end in part of
// a record; cutting it off leaves only whole bookings, whatever follows.
void DropPartialRecord(std::int16_t n) {
    if (platform::Seek(store::BookingsFile, n) == 0) platform::Truncate(store::BookingsFile);
}

// Booking n as the file holds it now: the change log's "before".
platform::IoResult StoredBooking(std::int16_t n, store::BookingRecord& stored) {
    stored = store::BlankBooking();
    if (n > store::BookingCount) return 0;
    platform::IoResult code = platform::Seek(store::BookingsFile, n);
    return code == 0 ? platform::ReadRecord(store::BookingsFile, &stored) : code;
}

}  // namespace

void ClearBooking() { store::BookingBuffer = store::BlankBooking(); }

bool ReadBooking(std::int16_t n) {
    if (n < 1 || n > store::BookingCount) {
        ClearBooking();
        return true;
    }
    platform::IoResult code = platform::Seek(store::BookingsFile, n);
    if (code == 0) code = platform::ReadRecord(store::BookingsFile, &store::BookingBuffer);
    store::ErrorBox(code);
    return code == 0;
}

void WriteBooking(std::int16_t n) {
    if (n < 1 || n > store::BookingCount + 1) return;
    // The change log holds the write before the file does, so that the next
    // start can finish it after a crash; the booking counts as stored only
    // once both are on the disk.
    for (;;) {
        store::BookingRecord before{};
        platform::IoResult code = StoredBooking(n, before);
        if (code == 0) code = store::LogBookingWrite(n, before, store::BookingBuffer);
        bool logged = code == 0;
        if (code == 0) code = platform::Seek(store::BookingsFile, n);
        if (code == 0) code = platform::WriteRecord(store::BookingsFile, &store::BookingBuffer);
        if (code == 0) code = platform::Commit(store::BookingsFile);
        if (code == 0) break;
        if (logged) store::LogWriteFailed(code);
        if (n > store::BookingCount) DropPartialRecord(n);
        // The user can free or unprotect the disk before pressing Esc.
        store::ErrorBox(code);
        FormResult = 0;
    }
    if (n > store::BookingCount) store::BookingCount = n;
    BookingChanged = false;
}

}  // namespace bookings
