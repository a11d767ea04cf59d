// A statement entry as a booking of the books: the first rule whose
// conditions all hold fills account, rate, text and voucher; without one
// the booking keeps an empty account, which the booking check calls faulty.
#pragma once

#include <string>

#include "import/import_rules.h"
#include "import/statement_entry.h"
#include "platform/text.h"
#include "store/records.h"

namespace import {

struct EntryBooking {
    store::BookingRecord record{};
    Text reference;                    // the entry's reference for the change log
    const ImportRule* rule = nullptr;  // the rule that assigned it, null for none
};

// The first rule for the entry, null when none holds.
const ImportRule* RuleForEntry(const StatementEntry& entry, const std::vector<ImportRule>& rules);

// The booking of an entry for money account moneyAccount (1..8). False with
// a German message naming the entry when its amount does not fit the gross
// amount field.
bool BookingOfEntry(const StatementEntry& entry, const ImportRules& rules, int moneyAccount,
                    EntryBooking& booking, std::string& message);

// The reference that tells the entry again on a later import: the bank's
// own reference, else "#" and a hash of date, kind, amount, name, IBAN,
// purpose and the payer's reference.
Text ReferenceOfEntry(const StatementEntry& entry);

}  // namespace import
