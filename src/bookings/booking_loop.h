// The booking loop: booking after booking in one window, checked, stored,
// deleted by a zero amount, paged forward and backward.
#pragma once

#include <cstdint>

namespace bookings {

// Runs the booking form from booking n (1..BookingCount + 1) until the user
// ends it; every valid changed booking is on the disk when the form moves on.
void BookingLoop(std::int16_t n);

}  // namespace bookings
