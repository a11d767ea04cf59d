// Bookings files for tests: a booking from the texts of its eight fields,
// and the file of a year, record 0 first, written and opened as start-up
// leaves it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/records.h"

namespace testsupport {

// A booking's eight fields as the form shows them, in UTF-8.
struct BookingTexts {
    std::string voucher, kind, date, gross, rate, account, money, text;
};

// The texts of a deleted booking: every field filled with blanks.
BookingTexts DeletedBooking();
// The record of these texts: each field's length byte, its code page 437
// characters and zeros behind them.
store::BookingRecord BookingOf(const BookingTexts& texts);
// The 72 bytes of a record.
std::string BytesOf(const store::BookingRecord& record);
// A bookings file: the reserved record 0, then the bookings in order.
std::string BookingsFileOf(const std::vector<store::BookingRecord>& bookings,
                           const store::BookingRecord& reserved = store::BlankBooking());
std::string BookingsFileOf(const std::vector<BookingTexts>& bookings,
                           const store::BookingRecord& reserved = store::BlankBooking());
// Writes the bookings file of this name in the current directory and opens
// it as start-up leaves it: the BookingsPath its full path, the BookingsFile
// open on it, the BookingCount its whole records less the reserved one.
// Failures fail the test.
void OpenBookingsFile(std::string_view name, std::string_view bytes);

}  // namespace testsupport
