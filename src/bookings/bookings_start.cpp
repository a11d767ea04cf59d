/*
 * Sets the state shared by the bookings actions to its start values.
 */
#include "bookings/bookings_start.h"

#include "bookings/booking_actions.h"
#include "bookings/booking_records.h"

namespace bookings {

void InitBookings() {
    FormResult = 0;
    BookingChanged = false;
    StartNumber = 0;
}

}  // namespace bookings
