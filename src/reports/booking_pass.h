// The bookings 1..BookingCount of a report, read once in file order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "store/records.h"

namespace reports {

// Bookings read in one block: a full year takes 32 blocks.
inline constexpr std::int32_t kKeptBlockLength = 1024;

// Reads bookings 1..BookingCount into KeptBookings, a block at a time side
// by side on the helpers, each block handed to look(block, first, count),
// its number and the place of its bookings in KeptBookings, on the thread
// that read it. The file was read without trouble at start-up, so a
// failure here ends the program.
void KeepBookings(
    const std::function<void(std::int32_t block, std::int32_t first, std::int32_t count)>& look);
// The count of blocks that KeepBookings hands out for bookings bookings.
std::size_t KeptBlocks(std::int32_t bookings);
// The bookings that KeepBookings read, in file order, booking 1 first.
std::span<const store::BookingRecord> KeptBookings();

}  // namespace reports
