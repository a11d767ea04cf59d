#include "reports/booking_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report_fixture.h"
#include "store/data_state.h"

namespace {

class BookingPass : public reporttest::ReportTest {};

// Over more bookings than two blocks hold, both passes hand out bookings
// 1..count in file order, never the reserved record, and the keeping pass
// keeps just those.
TEST_F(BookingPass, HandsOutEveryBookingInFileOrderAcrossBlocks) {
    for (int count : {1, 1023, 1024, 2500}) {
        SCOPED_TRACE(count);
        std::vector<reporttest::TestBooking> bookings;
        for (int n = 1; n <= count; ++n)
            bookings.push_back({"B" + std::to_string(n), "E", "01.01.", "1.00", "0", "0", "1", ""});
        UseBookings(bookings);
        for (bool keep : {false, true}) {
            reports::StartBookingPass(keep);
            for (int n = 1; n <= count; ++n) {
                reports::ReadNextBooking();
                ASSERT_EQ(store::FieldText(store::BookingBuffer.bytes, store::kVoucher),
                          "B" + std::to_string(n));
            }
        }
        const std::vector<store::BookingRecord>& kept = reports::KeptBookings();
        ASSERT_EQ(kept.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(store::FieldText(kept.front().bytes, store::kVoucher), "B1");
        EXPECT_EQ(store::FieldText(kept.back().bytes, store::kVoucher),
                  "B" + std::to_string(count));
        platform::Close(store::BookingsFile);
    }
}

}  // namespace
