// The account assignment (FINORAK.KTO): the ledger account numbers of the
// tax adviser's chart for the accounts of the books, the DATEV numbers of
// adviser and client, the EÜR lines, and the books' currency.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace exports {

// The DATEV tax keys of a rate: one for the income, one for the expenses.
struct TaxKeys {
    int income = 0, expense = 0;
    bool operator==(const TaxKeys&) const = default;
};

struct AccountAssignment {
    bool found = false;        // whether a file was read
    std::string chart;         // "SKR03", "SKR04" or empty
    std::int32_t adviser = 0;  // 0: not given
    std::int32_t client = 0;
    int accountLength = 4;
    std::string currency;                      // "DM", "EUR" or empty: by the year
    std::map<int, std::string> accounts;       // income/expense account 1..120 -> number
    std::map<int, int> euerLines;              // income/expense account -> EÜR line
    std::map<int, std::string> moneyAccounts;  // money account 1..8 -> number
    std::string transit;                       // empty: not given
    std::map<std::int32_t, TaxKeys> taxKeys;   // rate in hundredths of a percent -> key
};

// The default file of a data directory (DOS view).
Text DefaultAssignmentFile(const Text& directory);
// Reads the file (DOS view); a missing file is an empty assignment unless
// required. False with a German message naming the file and, for a mistake,
// the line and what is wrong.
bool ReadAccountAssignment(std::string_view dosName, bool required, AccountAssignment& assignment,
                           std::string& message);

// The currency of the books of a year: DM up to 2001, EUR from 2002, unless
// the assignment says otherwise.
std::string BooksCurrency(std::int16_t year, const AccountAssignment& assignment);

// A rate in hundredths of a percent, the key of taxKeys.
std::int32_t RateKey(double rate);

}  // namespace exports
