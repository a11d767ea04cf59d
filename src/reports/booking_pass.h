// A pass of a report over the bookings 1..BookingCount in file order.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "store/records.h"

namespace reports {

// Starts a pass: the next ReadNextBooking hands out booking 1.
void StartBookingPass();
// Reads bookings 1..BookingCount into KeptBookings, a block at a time side
// by side on the helpers, each block handed to look(first, count), the
// place of its bookings in KeptBookings, on the thread that read it: a
// report that goes through the bookings again and again reads them once.
// As with a pass, a failure ends the program.
void KeepBookings(const std::function<void(std::int32_t first, std::int32_t count)>& look);
// The bookings that KeepBookings read, in file order, booking 1 first.
std::span<const store::BookingRecord> KeptBookings();
// Reads the next booking of the pass into the BookingBuffer; the file is
// read a block of bookings at a time. The file was read without trouble at
// start-up, so a failure here ends the program.
void ReadNextBooking();

}  // namespace reports
