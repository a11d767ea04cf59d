// The three actions of the " Buchungen " menu.
#pragma once

#include <cstdint>

namespace bookings {

// The booking number last chosen in ChangeBookings; 0 before any.
extern std::int16_t StartNumber;

// New bookings behind the last.
void NewBookings();
// The booking loop from a number the user types.
void ChangeBookings();
// The booking loop at the first stored booking that fails the check.
void ErrorSearch();

}  // namespace bookings
