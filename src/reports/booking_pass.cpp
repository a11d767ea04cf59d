#include "reports/booking_pass.h"

#include <algorithm>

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

// The records that KeepBookings read, the reserved record 0 first, so that
// they lie on cache lines as they lie in the file.
platform::ReadBuffer kept;
std::int32_t keptCount = 0;  // bookings

// The next block from the file into records, count of them.
void ReadBlock(store::BookingRecord* records, std::int32_t count) {
    std::size_t size = static_cast<std::size_t>(count) * store::kBookingSize;
    std::size_t done = 0;
    platform::IoResult code = platform::BlockRead(store::BookingsFile, records, size, done);
    if (code == 0 && done < size) code = platform::kReadBeyondEnd;
    if (code != 0) platform::EndProgram(code);
}

}  // namespace

void StartBookingPass() {
    platform::IoResult code = platform::Seek(store::BookingsFile, 0);
    if (code != 0) platform::EndProgram(code);
    block.held = block.handedOut = 0;
    block.following = 0;
}

void KeepBookings(const std::function<void(std::int32_t first, std::int32_t count)>& look) {
    platform::IoResult code = platform::Seek(store::BookingsFile, 0);
    if (code != 0) platform::EndProgram(code);
    keptCount = std::max<std::int32_t>(store::BookingCount, 0);
    // Without bookings the file may lack even the reserved record.
    if (keptCount == 0) return;
    std::size_t size = static_cast<std::size_t>(keptCount + 1) * store::kBookingSize;
    if (kept.size < size) kept = platform::MakeReadBuffer(size);
    // Record n of the file is booking n - 1 of the kept ones.
    const std::function<void(std::size_t, std::size_t)> lookAtRecords = [&look](std::size_t offset,
                                                                                std::size_t bytes) {
        auto first = static_cast<std::int32_t>(offset / store::kBookingSize);
        auto end = static_cast<std::int32_t>((offset + bytes) / store::kBookingSize);
        first = std::max(first, 1);
        if (first < end) look(first - 1, end - first);
    };
    std::size_t done = 0;
    code = platform::BlockReadInPieces(store::BookingsFile, kept.bytes.get(), size,
                                       kBlockLength * store::kBookingSize, lookAtRecords, done);
    if (code == 0 && done < size) code = platform::kReadBeyondEnd;
    if (code != 0) platform::EndProgram(code);
}

std::span<const store::BookingRecord> KeptBookings() {
    if (kept.bytes == nullptr) return {};
    const auto* records = reinterpret_cast<const store::BookingRecord*>(kept.bytes.get());
    return {records + 1, static_cast<std::size_t>(keptCount)};
}

void ReadNextBooking() {
    while (block.handedOut == block.held) {
        // At least one record, as a read past the last booking has always read.
        std::int32_t count = std::clamp(store::BookingCount - block.following + 1, 1, kBlockLength);
        ReadBlock(block.records, count);
        block.held = count;
        block.handedOut = block.following == 0 ? 1 : 0;
        block.following += count;
    }
    store::BookingBuffer = block.records[block.handedOut++];
}

}  // namespace reports
