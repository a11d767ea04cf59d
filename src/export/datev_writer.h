// The booking batch for the tax adviser's DATEV import: the header, the
// column headings and one line per booking, in Windows-1252 with CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/account_assignment.h"
#include "export/export_booking.h"
#include "store/records.h"

namespace exports {

struct DatevBatch {
    std::int16_t year = 0;
    std::int16_t firstKey = 101, lastKey = 1231;  // the period, day + 100 * month
    std::string created;                          // JJJJMMTTHHMMSSFFF
};

struct DatevResult {
    std::string text;                   // the file's bytes
    std::vector<std::string> refusals;  // German, one per booking the batch cannot hold
    std::vector<std::string> warnings;  // German, one per booking changed on the way
    bool converted = false;             // amounts converted from DM to EUR
};

// The fixed rate of the euro: 1 EUR = 1.95583 DM.
constexpr double kDmPerEuro = 1.95583;

// The batch of the bookings; a refusal for every booking whose account,
// money account or rate has no number or key in the assignment, and for a
// booking the batch cannot hold (a kind other than E and A, a date that is
// no day of the year). Without refusals the text is the whole file.
DatevResult DatevOfBookings(const std::vector<ExportBooking>& bookings,
                            const store::MasterDataRecord& master,
                            const AccountAssignment& assignment, const DatevBatch& batch);

}  // namespace exports
