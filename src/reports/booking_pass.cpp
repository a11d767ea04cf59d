#include "reports/booking_pass.h"

#include <algorithm>

#include "platform/files/files.h"
#include "platform/files/read_buffer.h"
#include "platform/system.h"
#include "store/data_state.h"

namespace reports {

namespace {

// The records that KeepBookings read, the reserved record 0 first, so that
// they begin on cache lines where they begin on one in the file: the kernel
// copies them several times faster so.
platform::ReadBuffer kept;
std::int32_t keptCount = 0;  // bookings

constexpr std::size_t kBlockSize = static_cast<std::size_t>(kKeptBlockLength) * store::kBookingSize;

}  // namespace

void KeepBookings(
    const std::function<void(std::int32_t block, std::int32_t first, std::int32_t count)>& look) {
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
        auto block = static_cast<std::int32_t>(offset / kBlockSize);
        first = std::max(first, 1);
        if (first < end) look(block, first - 1, end - first);
    };
    std::size_t done = 0;
    code = platform::BlockReadInPieces(store::BookingsFile, kept.bytes.get(), size, kBlockSize,
                                       lookAtRecords, done);
    if (code == 0 && done < size) code = platform::kReadBeyondEnd;
    if (code != 0) platform::EndProgram(code);
}

std::size_t KeptBlocks(std::int32_t bookings) {
    if (bookings <= 0) return 0;
    return (static_cast<std::size_t>(bookings) + 1 + kKeptBlockLength - 1) / kKeptBlockLength;
}

std::span<const store::BookingRecord> KeptBookings() {
    if (kept.bytes == nullptr) return {};
    const auto* records = reinterpret_cast<const store::BookingRecord*>(kept.bytes.get());
    return {records + 1, static_cast<std::size_t>(keptCount)};
}

}  // namespace reports
