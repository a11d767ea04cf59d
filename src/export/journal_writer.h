// The bookings as a journal that ledger and hledger both read: one
// transaction per booking, with the money account, the net to the income or
// expense account and the tax to a tax account per rate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/export_booking.h"
#include "store/records.h"

namespace exports {

// The whole journal: a heading comment, the commodity and every account
// used, declared with its type, then the transactions in file order.
std::string JournalOfBookings(const std::vector<ExportBooking>& bookings,
                              const store::MasterDataRecord& master, std::int16_t year);

// A text made safe as an account name: no line ends or tabs, no double
// blanks, no ":" inside a name part, nothing that opens a comment, a virtual
// posting or an amount.
std::string SafeAccountName(const std::string& utf8);

}  // namespace exports
