#include "reports/booking_pass.h"

#include <algorithm>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/read_buffer.h"
#include "platform/system.h"
#include "store/data_state.h"

namespace reports {

namespace {

// Bookings read in one call: a pass over a full year costs 32 reads
// instead of one for every booking, each read straight into the block.
constexpr std::int32_t kBlockLength = 1024;

// The bookings of the pass read so far and not yet handed out. The first
// block begins with the reserved record 0, so that every block is read from
// an offset on a cache line into records that begin on one.
struct BookingBlock {
    alignas(platform::kReadAlignment) store::BookingRecord records[kBlockLength];
    std::int32_t held = 0;       // records read into the block
    std::int32_t handedOut = 0;  // of those, given to the BookingBuffer or passed over
    std::int32_t following = 0;  // the number of the record behind the block
};
BookingBlock block;

// The bookings of the last pass that kept them, in file order.
std::vector<store::BookingRecord> kept;
bool keeping = false;  // the running pass adds what it reads to kept

// The next block from the file into records, count of them.
void ReadBlock(store::BookingRecord* records, std::int32_t count) {
    std::size_t size = static_cast<std::size_t>(count) * store::kBookingSize;
    std::size_t done = 0;
    platform::IoResult code = platform::BlockRead(store::BookingsFile, records, size, done);
    if (code == 0 && done < size) code = platform::kReadBeyondEnd;
    if (code != 0) platform::EndProgram(code);
}

}  // namespace

void StartBookingPass(bool keep) {
    platform::IoResult code = platform::Seek(store::BookingsFile, 0);
    if (code != 0) platform::EndProgram(code);
    block.held = block.handedOut = 0;
    block.following = 0;
    keeping = keep;
    if (keep) {
        kept.clear();
        kept.reserve(static_cast<std::size_t>(std::max<std::int32_t>(store::BookingCount, 0)));
    }
}

const std::vector<store::BookingRecord>& KeptBookings() { return kept; }

void ReadNextBooking() {
    while (block.handedOut == block.held) {
        // At least one record, as a read past the last booking has always read.
        std::int32_t count = std::clamp(store::BookingCount - block.following + 1, 1, kBlockLength);
        ReadBlock(block.records, count);
        block.held = count;
        block.handedOut = block.following == 0 ? 1 : 0;
        block.following += count;
        if (keeping)
            kept.insert(kept.end(), block.records + block.handedOut, block.records + count);
    }
    store::BookingBuffer = block.records[block.handedOut++];
}

}  // namespace reports
