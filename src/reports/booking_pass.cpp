#include "reports/booking_pass.h"

#include "platform/files/files.h"
#include "platform/system.h"
#include "store/data_state.h"

namespace reports {

void StartBookingPass() {
    platform::IoResult code = platform::Seek(store::BookingsFile, 1);
    if (code != 0) platform::EndProgram(code);
}

void ReadNextBooking() {
    platform::IoResult code = platform::ReadRecord(store::BookingsFile, &store::BookingBuffer);
    if (code != 0) platform::EndProgram(code);
}

}  // namespace reports
