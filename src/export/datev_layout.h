// The layout of DATEV's booking batch (EXTF, header version 700, category
// 21 "Buchungsstapel", format version 13): the header's 31 fields and the
// 125 fields of a booking line with their type, length and decimals.
#pragma once

#include <cstdint>
#include <string_view>

namespace exports {

enum class DatevType : std::uint8_t {
    Amount,   // "Betrag": digits, a decimal comma, the decimals
    Number,   // "Zahl": digits, a decimal comma where it has decimals
    Text,     // "Text": in double quotes, a quote inside doubled
    Account,  // "Konto": digits
    Date,     // "Datum": digits, TTMM or TTMMJJJJ
};

struct DatevField {
    std::string_view heading;
    DatevType type;
    std::uint8_t length;    // most characters (Text) or integer digits
    std::uint8_t decimals;  // digits behind the comma
};

constexpr int kDatevHeaderFields = 31;
constexpr int kDatevBookingFields = 125;

// Field n (1-based) of a booking line is DatevBookingField(n).
const DatevField& DatevBookingField(int number);

// The numbers of the fields the books fill.
constexpr int kFieldAmount = 1;
constexpr int kFieldDebitCredit = 2;
constexpr int kFieldAccount = 7;
constexpr int kFieldContraAccount = 8;
constexpr int kFieldTaxKey = 9;
constexpr int kFieldVoucherDate = 10;
constexpr int kFieldVoucher = 11;
constexpr int kFieldBookingText = 14;

}  // namespace exports
