// The check of a booking against the master data.
#pragma once

#include <cstdint>
#include <string_view>

#include "store/records.h"

namespace bookings {

// The set of faults ValidateBooking finds, one bit each.
using BookingErrors = std::uint8_t;
constexpr BookingErrors ErrKind = 1;             // kind neither "E" nor "A"
constexpr BookingErrors ErrDate = 2;             // not TT.MM. with day 1..31, month 1..12
constexpr BookingErrors ErrRateText = 4;         // the VAT rate does not read or is -100 or less
constexpr BookingErrors ErrMasterRates = 8;      // a master rate does not read
constexpr BookingErrors ErrRateNotAllowed = 16;  // income rate neither master rate
constexpr BookingErrors ErrAccount = 32;         // income/expense account unusable
constexpr BookingErrors ErrMoneyAccount = 64;    // money account unusable
constexpr BookingErrors ErrAmount = 128;         // gross amount does not read or is too big

// Below this magnitude an amount counts as zero.
constexpr double kZeroLimit = 0.009;

// Blank, or a number of magnitude below kZeroLimit. An amount that does not
// read is not zero: a mistyped amount must never delete a booking.
bool AmountIsZero(std::string_view text);
// Checks a booking against master data; one with zero amount always passes.
BookingErrors ValidateBooking(const store::BookingRecord& booking,
                              const store::MasterDataRecord& master);
// ValidateBooking for a booking whose amount is known not to be zero (as
// AmountIsZero tells): the export checks every booking it has chosen.
BookingErrors ValidateNonZeroBooking(const store::BookingRecord& booking,
                                     const store::MasterDataRecord& master);
// The same for the BookingBuffer and the program's master data.
BookingErrors ValidateBooking();

}  // namespace bookings
