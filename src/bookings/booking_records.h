// One booking at a time between the bookings file and the BookingBuffer.
#pragma once

#include <cstdint>

namespace bookings {

// The booking loop's state from one form to the next: 0 back to the main
// menu, 1 next number, -1 previous number, 9 a new booking behind the last,
// 2 the same booking again with the values as entered.
extern std::int16_t FormResult;
constexpr std::int16_t kStayForCorrection = 2;
// Whether the last run of the booking form changed a field.
extern bool BookingChanged;

// The BookingBuffer becomes the blank booking.
void ClearBooking();
// Loads booking n into the BookingBuffer; a number beyond BookingCount (or
// below 1, the reserved record) gives the blank booking without touching the
// file. A failure is shown by the ErrorBox and gives false.
bool ReadBooking(std::int16_t n);
// Stores the BookingBuffer as booking n and puts it on the disk. A failure is
// shown by the ErrorBox and the whole record is written again, as often as it
// fails; FormResult is then 0. Only 1..BookingCount + 1 can be written: record 0
// is reserved and the file gets no holes. A bookings file changed from
// outside gets nothing: that is shown, the books are read again, and
// FormResult is 0.
void WriteBooking(std::int16_t n);

}  // namespace bookings
