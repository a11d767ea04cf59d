// A bookings file of any size with bookings as the form stores them: income
// and expense in turn, dates through the year, the three usual rates,
// accounts 1..60 and 61..120, now and then a money account.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files/files.h"
#include "store/records.h"

namespace tools {

inline store::BookingRecord GeneratedBooking(std::int32_t n) {
    static const char* const kTexts[] = {"Honorar", "Wareneinkauf", "Miete Laden",
                                         "Telefon", "Porto",        "Fachbuch Steuerrecht"};
    static const char* const kRates[] = {"14", "7", "0"};
    bool income = n % 2 == 1;
    int account = income ? 1 + n % 60 : 61 + n % 60;
    auto twoDigits = [](int value) {
        return std::string(value < 10 ? "0" : "") + std::to_string(value);
    };
    std::string date = twoDigits(1 + (n / 24) % 28) + "." + twoDigits(1 + (n / 2) % 12) + ".";
    store::BookingRecord record = store::BlankBooking();
    auto set = [&record](store::TextField field, const std::string& text) {
        store::SetField(record.bytes, field, text);
    };
    set(store::kVoucher, "B-" + std::to_string(n));
    set(store::kKind, income ? "E" : "A");
    set(store::kDate, date);
    set(store::kGrossAmount, std::to_string(1 + n % 997) + "." + std::to_string(10 + n % 90));
    set(store::kVatRate, kRates[n % 3]);
    set(store::kAccount, std::to_string(account));
    set(store::kMoneyAccount, n % 4 == 0 ? std::to_string(1 + n % 8) : "");
    set(store::kBookingText, kTexts[n % 6]);
    return record;
}

// Writes record 0 and count bookings to the file; the I/O result.
inline platform::IoResult WriteGeneratedBookings(std::string_view dosName, std::int32_t count) {
    platform::DosFile file;
    platform::Assign(file, dosName);
    platform::IoResult code = platform::Rewrite(file, store::kBookingSize);
    store::BookingRecord record = store::BlankBooking();
    if (code == 0) code = platform::WriteRecord(file, &record);
    for (std::int32_t n = 1; code == 0 && n <= count; ++n) {
        record = GeneratedBooking(n);
        code = platform::WriteRecord(file, &record);
    }
    if (code == 0) code = platform::Commit(file);
    platform::IoResult closed = platform::Close(file);
    return code != 0 ? code : closed;
}

}  // namespace tools
