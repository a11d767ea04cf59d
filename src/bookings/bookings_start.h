// The bookings module's start step.
#pragma once

namespace bookings {

// No form result, no booking changed, no booking number chosen yet.
void InitBookings();

}  // namespace bookings
