// The sort of the bookings by date, which also removes the deleted (blank)
// bookings from the end of the file.
#pragma once

#include <string_view>

namespace bookings {

// The date key of a date "TT.MM.": day + 100 × month, each part 0 when it
// does not read, and 9999 instead of 0, so that a blank date sorts last.
int SortKey(std::string_view date);

// Puts the bookings in date order, those of one date in their old order,
// and cuts the blank bookings off the end. The file is replaced in one
// piece or not at all; an already sorted file is not written.
void SortBookings();

}  // namespace bookings
