/*
 * Counts the money accounts from the text fields of the records: the opening balances come first,
 * then each booking up to a given day adds its signed movement to the account it names. Bookings
 * without a valid account are passed over, and slot 0 stays unused.
 */
#include "reports/money_balance.h"

#include "reports/period_dates.h"
#include "store/number_texts.h"

namespace reports {

int MoneyAccountOf(const store::BookingRecord& booking) {
    std::int32_t account = 0;
    if (!store::ParseInteger(store::FieldText(booking.bytes, store::kMoneyAccount), account))
        return 0;
    return account >= 1 && account <= store::kMoneyAccountCount ? account : 0;
}

bool PaysOut(const store::BookingRecord& booking) {
    return store::FieldText(booking.bytes, store::kKind) == "A";
}

double MovementOf(const store::BookingRecord& booking) {
    double gross = store::BookedAmount(store::FieldText(booking.bytes, store::kGrossAmount));
    // The sign is turned, not forced: a paid-out gross of -20 counts as +20.
    return PaysOut(booking) ? -gross : gross;
}

MoneyBalances OpeningBalances(const store::MasterDataRecord& master) {
    MoneyBalances balances;
    for (int a = 1; a <= store::kMoneyAccountCount; ++a)
        store::ParseDecimal(store::FieldText(master.bytes, store::MoneyAccountBalance(a)),
                            balances.account[a]);
    return balances;
}

namespace {

// Adds the booking's movement when its date key is at most lastKey.
void AddMovement(MoneyBalances& balances, const store::BookingRecord& booking,
                 std::int16_t lastKey) {
    int account = MoneyAccountOf(booking);
    if (account == 0) return;
    // The last key need not be a real date: 300 takes in everything up to the end of February and
    // nothing from 1 March, which is 301.
    if (PeriodKey(store::FieldText(booking.bytes, store::kDate)) > lastKey) return;
    balances.account[account] += MovementOf(booking);
}

}  // namespace

MoneyBalances MoneyBalancesAt(const store::MasterDataRecord& master,
                              const std::vector<store::BookingRecord>& records,
                              std::int16_t lastKey) {
    MoneyBalances balances = OpeningBalances(master);
    for (std::size_t n = 1; n < records.size(); ++n) AddMovement(balances, records[n], lastKey);
    return balances;
}

}  // namespace reports
