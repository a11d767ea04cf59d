#include "bookings/booking_records.h"

#include "platform/files/files.h"
#include "store/book_writes.h"
#include "store/data_state.h"
#include "store/error_box.h"
#include "store/records.h"

namespace bookings {

std::int16_t FormResult = 0;
bool BookingChanged = false;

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
    // The booking counts as stored only once its log entry and its record
    // are both on the disk.
    for (;;) {
        platform::IoResult code = store::StoreBooking(n, store::BookingBuffer);
        if (code == 0) break;
        FormResult = 0;
        if (code == store::kChangedOutside) {
            // The booking belongs to books that are no longer there: it is
            // entered again into the books as they are now.
            store::ChangedOutsideBox(store::BookingsPath);
            store::ErrorBox(store::RereadBooks());
            return;
        }
        // The user can free or unprotect the disk before pressing Esc.
        store::ErrorBox(code);
    }
    BookingChanged = false;
}

}  // namespace bookings
