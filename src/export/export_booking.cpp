#include "export/export_booking.h"

#include "bookings/booking_check.h"
#include "reports/period_dates.h"
#include "store/number_texts.h"
#include "store/trim_text.h"

namespace exports {

namespace {

// The field without the blanks at its ends, read in place; a field is never
// longer than the longest text TrimText keeps.
std::string_view TrimmedView(const store::BookingRecord& record, store::TextField field) {
    std::string_view text = store::FieldText(record.bytes, field);
    std::size_t first = 0, end = text.size();
    while (first < end && text[first] == ' ') ++first;
    while (end > first && text[end - 1] == ' ') --end;
    return text.substr(first, end - first);
}

// Where the trimmed view lies in the record.
ExportBooking::Span SpanOf(const store::BookingRecord& record, std::string_view view) {
    auto start = static_cast<std::uint8_t>(reinterpret_cast<const std::uint8_t*>(view.data()) -
                                           record.bytes);
    return {start, static_cast<std::uint8_t>(view.size())};
}

// key: the date key of the record's date as stored, blanks and all.
ExportBooking ValuesOf(std::int16_t number, const store::BookingRecord& record, std::int16_t key) {
    ExportBooking b;
    b.record = &record;
    b.number = number;
    std::string_view date = TrimmedView(record, store::kDate);
    std::string_view accountText = TrimmedView(record, store::kAccount);
    std::string_view moneyAccountText = TrimmedView(record, store::kMoneyAccount);
    b.voucherAt = SpanOf(record, TrimmedView(record, store::kVoucher));
    b.kindAt = SpanOf(record, TrimmedView(record, store::kKind));
    b.dateAt = SpanOf(record, date);
    b.textAt = SpanOf(record, TrimmedView(record, store::kBookingText));
    b.accountAt = SpanOf(record, accountText);
    b.moneyAccountAt = SpanOf(record, moneyAccountText);
    b.gross = store::BookedAmount(TrimmedView(record, store::kGrossAmount));
    store::ParseDecimal(TrimmedView(record, store::kVatRate), b.rate);
    if (!store::ParseInteger(accountText, b.account)) b.account = -1;
    // The neutral account moves money between money accounts: no tax, as
    // in the program's evaluations, whatever rate it carries.
    b.split =
        b.account == 0 ? reports::NetAndTax{b.gross, 0} : reports::SplitGross(b.gross, b.rate);
    if (!store::ParseInteger(moneyAccountText, b.moneyAccount)) b.moneyAccount = 0;
    // Day and month are those of the trimmed date, which reads differently
    // where blanks stood around it.
    if (date.size() != store::FieldText(record.bytes, store::kDate).size())
        key = reports::PeriodKey(date);
    b.day = static_cast<std::int16_t>(key % 100);
    b.month = static_cast<std::int16_t>(key / 100);
    return b;
}

}  // namespace

std::vector<ExportBooking> SelectBookings(const std::vector<store::BookingRecord>& records,
                                          std::int16_t firstKey, std::int16_t lastKey) {
    std::vector<ExportBooking> selected;
    selected.reserve(records.size());
    for (std::size_t n = 1; n < records.size(); ++n) {
        const store::BookingRecord& record = records[n];
        if (bookings::AmountIsZero(store::FieldText(record.bytes, store::kGrossAmount))) continue;
        std::int16_t key = reports::PeriodKey(store::FieldText(record.bytes, store::kDate));
        if (key < firstKey || key > lastKey) continue;
        selected.push_back(ValuesOf(static_cast<std::int16_t>(n), record, key));
    }
    return selected;
}

Text AccountNameOf(const store::MasterDataRecord& master, std::int32_t account) {
    if (account < 0 || account >= store::kAccountCount) return {};
    Text name = store::GetField(master.bytes, store::AccountName(account));
    store::TrimText(name);
    return name;
}

Text MoneyAccountNameOf(const store::MasterDataRecord& master, std::int32_t moneyAccount) {
    if (moneyAccount < 1 || moneyAccount > store::kMoneyAccountCount) return {};
    Text name = store::GetField(master.bytes, store::MoneyAccountName(moneyAccount));
    store::TrimText(name);
    return name;
}

}  // namespace exports
