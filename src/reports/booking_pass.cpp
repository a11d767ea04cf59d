#include "reports/booking_pass.h"

#include <algorithm>

#include "platform/files/files.h"
#include "platform/system.h"
#include "store/data_state.h"

namespace reports {

namespace {

// Bookings read in one call: a pass costs a few hundred reads instead of
// one for every booking.
constexpr std::int32_t kBlockLength = 256;

// The bookings of the pass read so far and not yet handed out.
struct BookingBlock {
    store::BookingRecord records[kBlockLength];
    std::int32_t held = 0;       // records read into the block
    std::int32_t handedOut = 0;  // of those, given to the BookingBuffer
    std::int32_t following = 1;  // the number of the booking behind the block
};
BookingBlock block;

}  // namespace

void StartBookingPass() {
    platform::IoResult code = platform::Seek(store::BookingsFile, 1);
    if (code != 0) platform::EndProgram(code);
    block.held = block.handedOut = 0;
    block.following = 1;
}

void ReadNextBooking() {
    if (block.handedOut == block.held) {
        // At least one record, as a read past the last booking has always read.
        std::int32_t count = std::clamp(store::BookingCount - block.following + 1, 1, kBlockLength);
        std::size_t size = static_cast<std::size_t>(count) * store::kBookingSize;
        std::size_t done = 0;
        platform::IoResult code =
            platform::BlockRead(store::BookingsFile, block.records, size, done);
        if (code == 0 && done < size) code = platform::kReadBeyondEnd;
        if (code != 0) platform::EndProgram(code);
        block.held = count;
        block.handedOut = 0;
        block.following += count;
    }
    store::BookingBuffer = block.records[block.handedOut++];
}

}  // namespace reports
