// What the booking form shows when a booking cannot be stored.
#pragma once

#include "bookings/booking_check.h"

namespace bookings {

// Writes the message of each error beside its field of the booking form and,
// for a non-empty set, asks whether to correct: FormResult becomes 2 for the
// correction or 0 for the main menu. An empty set leaves FormResult alone.
void ShowBookingErrors(BookingErrors errors);
// The bookings file holds as many bookings as it can: a window says so and
// waits for a key.
void ShowBookingFileFull();

}  // namespace bookings
