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

// Over more bookings than two blocks hold, KeepBookings keeps bookings
// 1..count in file order, never the reserved record, and hands each of them
// once to the look at its block, whose number tells the block apart.
TEST_F(BookingPass, KeepsEveryBookingInFileOrderAcrossBlocks) {
    for (int count : {0, 1, 1023, 1024, 2500}) {
        SCOPED_TRACE(count);
        std::vector<reporttest::TestBooking> bookings;
        for (int n = 1; n <= count; ++n)
            bookings.push_back({"B" + std::to_string(n), "E", "01.01.", "1.00", "0", "0", "1", ""});
        UseBookings(bookings);
        std::vector<std::atomic<int>> looks(static_cast<std::size_t>(count));
        std::vector<std::atomic<int>> blocks(reports::KeptBlocks(count));
        reports::KeepBookings(
            [&looks, &blocks](std::int32_t block, std::int32_t first, std::int32_t length) {
                ++blocks[static_cast<std::size_t>(block)];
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
        for (const std::atomic<int>& looked : blocks) EXPECT_EQ(looked, 1);
        platform::Close(store::BookingsFile);
    }
}

}  // namespace
