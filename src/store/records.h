// Byte layouts of the two data files. Every field is a text: a length byte
// and at most capacity characters; bytes behind the length are written as
// zeros and ignored when read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/text.h"

namespace store {

constexpr std::size_t kMasterDataSize = 4476;
constexpr std::size_t kBookingSize = 72;

struct MasterDataRecord {
    std::uint8_t bytes[kMasterDataSize];
};
struct BookingRecord {
    std::uint8_t bytes[kBookingSize];
};

// A text field: its offset in the record and its capacity in characters.
struct TextField {
    std::uint16_t offset;
    std::uint8_t capacity;
};

// A field's text; a length byte beyond the capacity reads as the capacity.
inline std::string_view FieldText(const std::uint8_t* record, TextField field) {
    std::size_t length =
        record[field.offset] < field.capacity ? record[field.offset] : field.capacity;
    return {reinterpret_cast<const char*>(record + field.offset + 1), length};
}
// FieldText as a text of its own.
Text GetField(const std::uint8_t* record, TextField field);
// Stores text cut to the capacity, zeros behind it.
void SetField(std::uint8_t* record, TextField field, std::string_view text);

// ---- master data fields ----
constexpr TextField kCompanyName{0, 75};
constexpr TextField kFullVatRate{76, 5};
constexpr TextField kReducedVatRate{82, 5};
constexpr TextField kPrinterCodes{88, 75};
constexpr int kAccountCount = 121;  // IncomeExpenseAccount 0..120
constexpr int kMoneyAccountCount = 8;
constexpr int kStandardTextCount = 30;
constexpr TextField AccountName(int account) {  // 0..120
    return {static_cast<std::uint16_t>(164 + 26 * account), 25};
}
constexpr TextField MoneyAccountName(int m) {  // 1..8
    return {static_cast<std::uint16_t>(3310 + 37 * (m - 1)), 25};
}
constexpr TextField MoneyAccountBalance(int m) {  // 1..8
    return {static_cast<std::uint16_t>(3310 + 37 * (m - 1) + 26), 10};
}
constexpr TextField StandardText(int t) {  // 1..30
    return {static_cast<std::uint16_t>(3606 + 29 * (t - 1)), 28};
}

// ---- booking fields ----
constexpr TextField kVoucher{0, 10};
constexpr TextField kKind{11, 1};
constexpr TextField kDate{13, 6};
constexpr TextField kGrossAmount{20, 10};
constexpr TextField kVatRate{31, 5};
constexpr TextField kAccount{37, 3};
constexpr TextField kMoneyAccount{41, 1};
constexpr TextField kBookingText{43, 28};
constexpr TextField kBookingFields[] = {kVoucher, kKind,    kDate,         kGrossAmount,
                                        kVatRate, kAccount, kMoneyAccount, kBookingText};

// ---- the layouts fill their records without gap or overlap ----
constexpr std::size_t FieldEnd(TextField field) { return field.offset + 1u + field.capacity; }
template <std::size_t N>
constexpr bool FollowOneAnother(const TextField (&fields)[N]) {
    for (std::size_t i = 1; i < N; ++i)
        if (FieldEnd(fields[i - 1]) != fields[i].offset) return false;
    return true;
}
static_assert(FollowOneAnother(kBookingFields) && kBookingFields[0].offset == 0 &&
              FieldEnd(kBookingText) == kBookingSize);
constexpr TextField kMasterDataHead[] = {kCompanyName, kFullVatRate, kReducedVatRate, kPrinterCodes,
                                         AccountName(0)};
static_assert(FollowOneAnother(kMasterDataHead) && kCompanyName.offset == 0);
static_assert(FieldEnd(AccountName(0)) == AccountName(1).offset &&
              FieldEnd(AccountName(kAccountCount - 1)) == MoneyAccountName(1).offset);
static_assert(FieldEnd(MoneyAccountName(1)) == MoneyAccountBalance(1).offset &&
              FieldEnd(MoneyAccountBalance(1)) == MoneyAccountName(2).offset &&
              FieldEnd(MoneyAccountBalance(kMoneyAccountCount)) == StandardText(1).offset);
static_assert(FieldEnd(StandardText(1)) == StandardText(2).offset &&
              FieldEnd(StandardText(kStandardTextCount)) == kMasterDataSize);

// Every field filled with blanks to its capacity.
BookingRecord BlankBooking();

}  // namespace store
