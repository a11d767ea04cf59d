// A pass of a report over the bookings 1..BookingCount in file order.
#pragma once

namespace reports {

// Positions the bookings file at booking 1.
void StartBookingPass();
// Reads the next booking of the pass into the BookingBuffer; the file is
// read a block of bookings at a time. The file was read without trouble at
// start-up, so a failure here ends the program.
void ReadNextBooking();

}  // namespace reports
