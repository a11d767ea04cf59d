#include "bookings/sort_bookings.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/files/files.h"
#include "platform/system.h"
#include "platform/terminal/console.h"
#include "store/book_writes.h"
#include "store/data_state.h"
#include "store/error_box.h"
#include "store/number_texts.h"
#include "store/records.h"
#include "ui/windows.h"

namespace bookings {

namespace {

constexpr std::int32_t kMaxRecords = store::kMaxBookings + 1;  // record 0 and the bookings

// The new order of bookings 1..n.
struct SortOrder {
    // For each new number k the old one, at index k - 1; the bookings that
    // stay, without the blank ones cut off the end.
    std::vector<std::int16_t> oldNumberOfNew;
    // How many bookings the cut-off drops from the end.
    std::int16_t blankCut = 0;
    // The old number of the booking the cut-off looked at last.
    std::int16_t lastExamined = 0;
};

bool HasBlankAmount(const store::BookingRecord& booking) {
    return store::GetField(booking.bytes, store::kGrossAmount).find_first_not_of(' ') == Text::npos;
}

// records[0] is record 0, the bookings follow it; at least one booking.
SortOrder OrderByDate(const std::vector<store::BookingRecord>& records) {
    std::vector<std::pair<int, std::int16_t>> keyed;
    for (std::size_t i = 1; i < records.size(); ++i)
        keyed.emplace_back(SortKey(store::GetField(records[i].bytes, store::kDate)),
                           static_cast<std::int16_t>(i));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    SortOrder order;
    for (const auto& entry : keyed) order.oldNumberOfNew.push_back(entry.second);
    // Blank bookings come off the end until one with an amount stays.
    std::vector<std::int16_t>& numbers = order.oldNumberOfNew;
    do {
        order.lastExamined = numbers.back();
        if (!HasBlankAmount(records[numbers.back()])) break;
        numbers.pop_back();
        ++order.blankCut;
    } while (!numbers.empty());
    return order;
}

bool ChangesNothing(const SortOrder& order) {
    if (order.blankCut != 0) return false;
    for (std::size_t k = 0; k < order.oldNumberOfNew.size(); ++k)
        if (order.oldNumberOfNew[k] != static_cast<std::int16_t>(k + 1)) return false;
    return true;
}

// The whole file, partial record at the end left out; tooLong when it holds
// more records than a bookings file can, and is then not read.
platform::IoResult ReadWholeFile(std::vector<store::BookingRecord>& records, bool& tooLong) {
    std::int32_t count = 0;
    platform::IoResult code = platform::FileSize(store::BookingsFile, count);
    if (code != 0) return code;
    tooLong = count > kMaxRecords;
    if (tooLong) return 0;
    records.resize(static_cast<std::size_t>(count));
    std::size_t size = records.size() * store::kBookingSize, done = 0;
    code = platform::Seek(store::BookingsFile, 0);
    if (code == 0) code = platform::BlockRead(store::BookingsFile, records.data(), size, done);
    if (code == 0 && done < size) code = platform::kReadBeyondEnd;
    return code;
}

// Replaces the file by record 0 and the bookings in their new order. Until
// the new file has taken the old one's place nothing has changed; after
// that the file is open on it and BookingCount follows it.
platform::IoResult WriteInDateOrder(const std::vector<store::BookingRecord>& records) {
    if (records.size() < 2) return 0;
    SortOrder order = OrderByDate(records);
    store::BookingBuffer = records[order.lastExamined];
    if (ChangesNothing(order)) return 0;
    bool replaced = false;
    platform::IoResult code =
        store::StoreSortedBookings(records, order.oldNumberOfNew, order.blankCut, replaced);
    // Without the file open again no booking could be read or written any more.
    if (replaced && store::BookingsFile.fd < 0) {
        store::ErrorBox(code);
        platform::EndProgram(code);
    }
    // A failed sync of the folder is reported; the new order stands.
    return code;
}

}  // namespace

int SortKey(std::string_view date) {
    std::int32_t day = 0, month = 0;
    store::ParseInteger(date.substr(0, 2), day);
    if (date.size() > 3) store::ParseInteger(date.substr(3, 2), month);
    int key = day + 100 * month;
    return key == 0 ? 9999 : key;
}

void SortBookings() {
    platform::IoResult code = store::ReopenBookingsFile();
    if (code != 0) {
        store::ErrorBox(code);
        return;
    }
    ui::OpenWindow(26, 10, 54, 15, 33, 26, "", 112);
    platform::WriteLn("   S O R T I E R U N G");
    platform::WriteLn();
    platform::WriteLn(" B i t t e   w a r t e n !");
    std::vector<store::BookingRecord> records;
    bool tooLong = false;
    code = ReadWholeFile(records, tooLong);
    if (code == 0 && !tooLong) code = WriteInDateOrder(records);
    if (code == store::kChangedOutside) {
        store::ChangedOutsideBox(store::BookingsPath);
        code = store::RereadBooks();
    }
    // Only a damaged or foreign file is that long: cutting it would drop
    // records that were never read.
    if (tooLong)
        store::ErrorNote(
            " >>>  Achtung: Mehr als 32767 Buchungen in der Datei! Nicht sortiert!  <<<");
    store::ErrorBox(code);
    ui::CloseWindow();
}

}  // namespace bookings
