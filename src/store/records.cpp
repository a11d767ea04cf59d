/*
 * Moves texts into and out of the length-prefixed fields of a record's bytes and builds bookings
 * filled with blanks.
 */
#include "store/records.h"

#include <algorithm>
#include <cstring>

namespace store {

Text GetField(const std::uint8_t* record, TextField field) {
    return Text(FieldText(record, field));
}

void SetField(std::uint8_t* record, TextField field, std::string_view text) {
    std::size_t length = std::min<std::size_t>(text.size(), field.capacity);
    record[field.offset] = static_cast<std::uint8_t>(length);
    std::memcpy(record + field.offset + 1, text.data(), length);
    // At full length the count is 0, so the next field's length byte stays untouched.
    std::memset(record + field.offset + 1 + length, 0, field.capacity - length);
}

BookingRecord BlankBooking() {
    BookingRecord blank{};
    for (TextField field : kBookingFields) SetField(blank.bytes, field, Text(field.capacity, ' '));
    return blank;
}

}  // namespace store
