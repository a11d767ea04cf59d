// One booked line of a bank statement, as the readers give it to the
// assignment: still in the bank's words (UTF-8), with its amount in cents.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace import {

struct StatementDate {
    std::int16_t year = 0, month = 0, day = 0;
};

struct StatementEntry {
    bool income = false;        // money came in (credit)
    std::int64_t cents = 0;     // without sign
    StatementDate date;         // booking day
    bool reversal = false;      // the bank's reversal of an earlier entry
    std::string name;           // the other party
    std::string iban;           // the other party's account
    std::string purpose;        // purpose lines, joined
    std::string bankReference;  // the bank's own reference, empty when it gives none
    std::string endToEndId;     // the payer's reference, empty when none
    std::string currency;       // ISO code, empty when the statement does not say
    std::string voucherBase;    // short reference of statement and entry ("12/3")
    std::string place;          // where it stands, for messages ("Auszug 12, Eintrag 3")
};

// Takes each entry as it is read; false stops the reading (the taker has
// said why).
using EntryTaker = std::function<bool(const StatementEntry&)>;

// Gives the next bytes of a statement file: how many (0 at the end), or -1
// after a failure that the source has put into words.
using ByteSource = std::function<long(char* buffer, std::size_t size)>;

}  // namespace import
