/*
 * Builds booking records and whole bookings files from readable texts and opens such a file as the
 * program's own. Texts pass through BookingOf into records, the records are joined behind the
 * reserved record 0, and OpenBookingsFile writes the bytes and sets the shared BookingsFile,
 * BookingsPath and BookingCount.
 */
#include "support/bookings_file.h"

#include <gtest/gtest.h>

#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "store/data_state.h"
#include "support/test_support.h"

namespace testsupport {

BookingTexts DeletedBooking() {
    BookingTexts texts;
    // The order must match store::kBookingFields, since entry i takes its capacity from field i
    // there; BookingOf relies on the same order.
    std::string* fields[] = {&texts.voucher, &texts.kind,    &texts.date,  &texts.gross,
                             &texts.rate,    &texts.account, &texts.money, &texts.text};
    for (int i = 0; i < 8; ++i) fields[i]->assign(store::kBookingFields[i].capacity, ' ');
    return texts;
}

store::BookingRecord BookingOf(const BookingTexts& texts) {
    // The braces zero the record, so bytes that no field write touches are the same in every
    // record built here.
    store::BookingRecord record{};
    const std::string* fields[] = {&texts.voucher, &texts.kind,    &texts.date,  &texts.gross,
                                   &texts.rate,    &texts.account, &texts.money, &texts.text};
    for (int i = 0; i < 8; ++i)
        store::SetField(record.bytes, store::kBookingFields[i], Cp(*fields[i]));
    return record;
}

std::string BytesOf(const store::BookingRecord& record) {
    return std::string(reinterpret_cast<const char*>(record.bytes), store::kBookingSize);
}

std::string BookingsFileOf(const std::vector<store::BookingRecord>& bookings,
                           const store::BookingRecord& reserved) {
    std::string bytes = BytesOf(reserved);
    for (const store::BookingRecord& booking : bookings) bytes += BytesOf(booking);
    return bytes;
}

std::string BookingsFileOf(const std::vector<BookingTexts>& bookings,
                           const store::BookingRecord& reserved) {
    std::vector<store::BookingRecord> records;
    for (const BookingTexts& texts : bookings) records.push_back(BookingOf(texts));
    return BookingsFileOf(records, reserved);
}

void OpenBookingsFile(std::string_view name, std::string_view bytes) {
    // The shared file variable may still be open from an earlier test, so it is closed before
    // being assigned again.
    platform::Close(store::BookingsFile);
    WriteFile(std::string(name), bytes);
    // A failed ASSERT leaves only this function; the calling test runs on, already marked as
    // failed.
    ASSERT_EQ(platform::FullPath(name, store::BookingsPath), 0);
    platform::Assign(store::BookingsFile, store::BookingsPath);
    ASSERT_EQ(platform::Reset(store::BookingsFile, store::kBookingSize), 0);
    // The division drops an incomplete last record: 216 bytes make 3 records, hence 2 bookings
    // beside the reserved one.
    store::BookingCount =
        store::BookingCountOfRecords(static_cast<std::int32_t>(bytes.size() / store::kBookingSize));
}

}  // namespace testsupport
