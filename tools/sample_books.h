// The books of a small bookshop for trying FINORAK out: master data with
// the company, both rates, named income and expense accounts, three money
// accounts with opening balances and standard texts, and a year of bookings
// of both kinds in the order they were typed in (some vouchers a few days
// late, so that the sort has work to do).
#pragma once

#include <cstdint>
#include <vector>

#include "store/records.h"

namespace tools {

store::MasterDataRecord SampleMasterData();
// The bookings of one year as they were typed in; their dates are TT.MM.,
// so the year only decides on which days the shop is open.
std::vector<store::BookingRecord> SampleYear(int year);
// count bookings: the sample year, cut short or repeated with running
// vouchers until count is reached.
std::vector<store::BookingRecord> SampleBookings(int year, std::int32_t count);

}  // namespace tools
