// A pass of a report over the bookings 1..BookingCount in file order.
#pragma once

namespace reports {

// Positions the bookings file at booking 1. With keep, the pass keeps the
// bookings it reads for RepeatBookingPass.
void StartBookingPass(bool keep = false);
// A pass over the bookings that the last pass with keep read, without the
// file: a report that goes through the bookings again and again reads them
// once. It hands out at most as many as that pass read.
void RepeatBookingPass();
// Reads the next booking of the pass into the BookingBuffer; the file is
// read a block of bookings at a time. The file was read without trouble at
// start-up, so a failure here ends the program.
void ReadNextBooking();

}  // namespace reports
