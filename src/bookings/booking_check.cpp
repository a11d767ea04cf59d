/*
 * Checks one booking against the master data and returns its faults as a set of bits, 0 meaning
 * none. A zero amount passes at once, because the booking loop treats it as a deletion; otherwise
 * the fields are tested one after the other and their bits joined, so that one call can report
 * several faults. The checks change neither the booking nor the master data.
 */
#include "bookings/booking_check.h"

#include <cmath>

#include "store/data_state.h"
#include "store/number_texts.h"
#include "store/records.h"

namespace bookings {

namespace {

// Accounts 1 to 60 are for income and 61 to 120 for expenses; the neutral account 0 is open to
// both.
constexpr int kLastIncomeAccount = 60;
constexpr int kLastAccount = 120;

bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == text.npos; }

bool ValidDate(std::string_view date) {
    // The size test has to come first, since date[5] is read after it. "05.03." passes, while
    // "5.3." is too short.
    if (date.size() < 6 || date[2] != '.' || date[5] != '.') return false;
    std::int32_t day = 0, month = 0;
    return store::ParseInteger(date.substr(0, 2), day) &&
           store::ParseInteger(date.substr(3, 2), month) && day >= 1 && day <= 31 && month >= 1 &&
           month <= 12;
}

BookingErrors RateErrors(std::string_view rateText, bool income,
                         const store::MasterDataRecord& master) {
    double rate = 0;
    // At -100 % or less no net amount is left to split the tax from.
    if (!store::ParseDecimal(rateText, rate) || rate <= -100) return ErrRateText;
    // A rate of zero or below, and any rate of an expense above -100, is accepted without reading
    // the master rates.
    if (rate <= 0 || !income) return 0;
    double full = 0, reduced = 0;
    if (!store::ParseDecimal(store::FieldText(master.bytes, store::kFullVatRate), full) ||
        !store::ParseDecimal(store::FieldText(master.bytes, store::kReducedVatRate), reduced))
        return ErrMasterRates;
    // The rates can be compared exactly, because all three come from ParseDecimal and the same
    // text gives the same value.
    return rate != full && rate != reduced ? ErrRateNotAllowed : 0;
}

bool ValidMoneyAccount(std::string_view text, const store::MasterDataRecord& master) {
    std::int32_t m = 0;
    return store::ParseInteger(text, m) && m >= 1 && m <= store::kMoneyAccountCount &&
           !store::FieldText(master.bytes, store::MoneyAccountName(m)).empty();
}

// Account 45 passes for "E" and fails for "A", account 70 the other way round, provided that both
// have names. A kind that is neither skips the two range tests, as ErrKind already reports it.
bool ValidAccount(std::string_view text, std::string_view kind,
                  const store::MasterDataRecord& master) {
    std::int32_t a = 0;
    if (text.empty() || !store::ParseInteger(text, a) || a < 0 || a > kLastAccount) return false;
    if (kind == "E" && a > kLastIncomeAccount) return false;
    if (kind == "A" && a >= 1 && a <= kLastIncomeAccount) return false;
    // The neutral account 0 needs no name.
    return a == 0 || !store::FieldText(master.bytes, store::AccountName(a)).empty();
}

}  // namespace

bool AmountIsZero(std::string_view text) {
    if (IsBlank(text)) return true;
    double value = 0;
    // An amount of 0.01 lies above the limit of 0.009 and counts as real; -0.005 counts as zero.
    return store::ParseDecimal(text, value) && std::fabs(value) < kZeroLimit;
}

BookingErrors ValidateBooking(const store::BookingRecord& booking,
                              const store::MasterDataRecord& master) {
    if (AmountIsZero(store::FieldText(booking.bytes, store::kGrossAmount))) return 0;
    return ValidateNonZeroBooking(booking, master);
}

BookingErrors ValidateNonZeroBooking(const store::BookingRecord& booking,
                                     const store::MasterDataRecord& master) {
    // The fields are read in place: the export checks every booking of a year.
    auto field = [&](store::TextField f) { return store::FieldText(booking.bytes, f); };
    std::string_view amount = field(store::kGrossAmount);
    std::string_view kind = field(store::kKind);
    BookingErrors errors = 0;
    double value = 0;
    if (!store::ParseAmount(amount, value)) errors |= ErrAmount;
    if (kind != "E" && kind != "A") errors |= ErrKind;
    if (!ValidDate(field(store::kDate))) errors |= ErrDate;
    errors |= RateErrors(field(store::kVatRate), kind == "E", master);
    std::string_view money = field(store::kMoneyAccount);
    // The money account may be left empty, whereas ValidAccount refuses an empty account number.
    if (!money.empty() && !ValidMoneyAccount(money, master)) errors |= ErrMoneyAccount;
    if (!ValidAccount(field(store::kAccount), kind, master)) errors |= ErrAccount;
    return errors;
}

BookingErrors ValidateBooking() {
    return ValidateBooking(store::BookingBuffer, *store::MasterData);
}

}  // namespace bookings
