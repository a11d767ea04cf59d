// A pass of a report over the bookings 1..BookingCount in file order.
#pragma once

#include <vector>

#include "store/records.h"

namespace reports {

// Starts a pass: the next ReadNextBooking hands out booking 1. With keep,
// the pass keeps the bookings it reads for KeptBookings.
void StartBookingPass(bool keep = false);
// The bookings that the last pass with keep read, in file order, booking 1
// first: a report that goes through the bookings again and again reads them
// once.
const std::vector<store::BookingRecord>& KeptBookings();
// Reads the next booking of the pass into the BookingBuffer; the file is
// read a block of bookings at a time. The file was read without trouble at
// start-up, so a failure here ends the program.
void ReadNextBooking();

}  // namespace reports
