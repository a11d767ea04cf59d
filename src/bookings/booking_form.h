// The booking form: eight fields of one booking under a title line.
#pragma once

#include <cstdint>

#include "platform/text.h"
#include "ui/field_editor.h"

namespace bookings {

// The form's tables: field 1 is the title line, 2..9 the booking's fields.
extern ui::FormFieldTables BookingFormFields;
constexpr std::int16_t kBookingFormFields = 9;

// The fixed part of the tables: positions, labels and masks.
void SetupBookingForm();
// Shows the BookingBuffer as booking n, lets the user edit it and leaves the
// edited booking in the BookingBuffer; sets BookingChanged and FormResult.
// False only when the booking named by a "#" entry cannot be read.
bool BookingForm(std::int16_t n);
// A short date as typed ("1.1", "12.3") in its full form TT.MM.; a text
// that does not complete stays as it is.
Text CompleteDate(const Text& typed);

}  // namespace bookings
