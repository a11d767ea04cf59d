// The bookings as a journal that ledger and hledger both read: one
// transaction per booking, with the money account, the net to the income or
// expense account and the tax to a tax account per rate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/export_booking.h"
#include "export/export_texts.h"
#include "reports/money_balance.h"
#include "store/records.h"

namespace exports {

// What the journal needs beside the bookings.
struct JournalBooks {
    std::int16_t year = 0;
    std::string currency;            // the commodity: "DM" or "EUR"
    std::int16_t firstKey = 101;     // the period's first day, day + 100 * month
    reports::MoneyBalances opening;  // the money accounts' balances at that day
};

// The whole journal: a heading comment, the commodity and every account
// used, declared with its type, then the opening balances of the named
// money accounts on the first day and the transactions in file order,
// written to out.
void JournalOfBookings(const std::vector<ExportBooking>& bookings,
                       const store::MasterDataRecord& master, const JournalBooks& books,
                       TextWriter& out);

// A text made safe as an account name: no line ends or tabs, no double
// blanks, no ":" inside a name part, nothing that opens a comment, a virtual
// posting or an amount.
std::string SafeAccountName(const std::string& utf8);

}  // namespace exports
