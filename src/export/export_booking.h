// One booking as the export writers see it: its stored texts trimmed and
// its numbers read once, with net and tax by the rule of the tables (the
// neutral account 0 takes no tax, whatever its rate).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/text.h"
#include "reports/net_and_tax.h"
#include "store/records.h"

namespace exports {

struct ExportBooking {
    // Where a stored text lies in the record, without the blanks at its ends.
    struct Span {
        std::uint8_t start = 0, length = 0;
    };

    // The record it was chosen from: a booking lives no longer than the
    // records it points into. A year's list of bookings stays small so.
    const store::BookingRecord* record = nullptr;
    Span voucherAt, kindAt, dateAt, textAt, accountAt, moneyAccountAt;
    double gross = 0;  // rounded to the cent (store::BookedAmount); 0 where it does not read
    double rate = 0;   // 0 where the text does not read
    reports::NetAndTax split{0, 0};
    std::int32_t account = -1;        // -1 where the text does not read
    std::int32_t moneyAccount = 0;    // 0 for none or a text that does not read
    std::int16_t number = 0;          // its record number in the bookings file
    std::int16_t day = 0, month = 0;  // from the date key; 0 where they do not read

    // The stored texts, code page 437, trimmed.
    std::string_view TextAt(Span span) const {
        return {reinterpret_cast<const char*>(record->bytes) + span.start, span.length};
    }
    std::string_view Voucher() const { return TextAt(voucherAt); }
    std::string_view Kind() const { return TextAt(kindAt); }
    std::string_view Date() const { return TextAt(dateAt); }
    std::string_view BookingText() const { return TextAt(textAt); }
    std::string_view AccountText() const { return TextAt(accountAt); }
    std::string_view MoneyAccountText() const { return TextAt(moneyAccountAt); }
};

// The bookings of records 1..count (index 0 of records is the reserved
// record) with an amount that is not zero (bookings::AmountIsZero) and a date key within
// firstKey..lastKey, in file order; they point into records.
std::vector<ExportBooking> SelectBookings(const std::vector<store::BookingRecord>& records,
                                          std::int16_t firstKey, std::int16_t lastKey);

// The trimmed name of an income/expense account 0..120 and of a money
// account 1..8 in the master data; empty outside the range.
Text AccountNameOf(const store::MasterDataRecord& master, std::int32_t account);
Text MoneyAccountNameOf(const store::MasterDataRecord& master, std::int32_t moneyAccount);

}  // namespace exports
