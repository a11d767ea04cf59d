#include "reports/booking_pass.h"

#include <gtest/gtest.h>

#include <atomic>
#include <span>
#include <string>
#include <vector>

#include "report_fixture.h"
#include "store/data_state.h"

namespace {

class BookingPass : public reporttest::ReportTest {};

// Over more bookings than two blocks hold, a pass hands out bookings
// 1..count in file order, never the reserved record; KeepBookings keeps
// just those and hands each of them to the look at its block once.
TEST_F(BookingPass, HandsOutEveryBookingInFileOrderAcrossBlocks) {
    for (int count : {0, 1, 1023, 1024, 2500}) {
        SCOPED_TRACE(count);
        std::vector<reporttest::TestBooking> bookings;
        for (int n = 1; n <= count; ++n)
            bookings.push_back({"B" + std::to_string(n), "E", "01.01.", "1.00", "0", "0", "1", ""});
        UseBookings(bookings);
        reports::StartBookingPass();
        for (int n = 1; n <= count; ++n) {
            reports::ReadNextBooking();
            ASSERT_EQ(store::FieldText(store::BookingBuffer.bytes, store::kVoucher),
                      "B" + std::to_string(n));
        }
        std::vector<std::atomic<int>> looks(static_cast<std::size_t>(count));
        reports::KeepBookings([&looks](std::int32_t first, std::int32_t length) {
            for (std::int32_t n = first; n < first + length; ++n)
                ++looks[static_cast<std::size_t>(n)];
        });
        std::span<const store::BookingRecord> kept = reports::KeptBookings();
        ASSERT_EQ(kept.size(), static_cast<std::size_t>(count));
        for (int n = 0; n < count; ++n) {
            ASSERT_EQ(store::FieldText(kept[static_cast<std::size_t>(n)].bytes, store::kVoucher),
                      "B" + std::to_string(n + 1));
            ASSERT_EQ(looks[static_cast<std::size_t>(n)], 1) << n;
        }
        platform::Close(store::BookingsFile);
    }
}

}  // namespace
