// The search of the bookings by a piece of their booking text.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/text.h"
#include "store/records.h"

namespace bookings {

// The longest SearchText: the width of a booking text.
constexpr int kSearchTextLength = 28;

// Asks for a SearchText and lists every booking whose text contains it on
// the screen, page by page, with the sum of their gross amounts. The listing
// never goes to the printer.
void SearchBookings();

// Whether the booking's text holds the SearchText, exactly as typed.
bool MatchesSearchText(const store::BookingRecord& booking, std::string_view searchText);
// The listing line of a booking: its fields as stored, column by column.
Text SearchListingLine(std::int32_t number, const store::BookingRecord& booking);

}  // namespace bookings
