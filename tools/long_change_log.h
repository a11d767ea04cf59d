// A long change log as years of work on one year's books leave it, and the
// bookings file it leaves behind: the state it began with (no booking yet),
// a new booking for every number up to the last, then changes of them in
// turn. The benchmarks read it in memory, finorak-long-log writes it out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "booking_generator.h"
#include "store/change_log.h"
#include "store/data_state.h"
#include "store/sha256.h"

namespace tools {

struct LongChangeLog {
    Text log;       // the log file's content
    Text bookings;  // the bookings file it leaves, record 0 first
};

// The log of writes booking writes after its first entry (the state);
// masterData, when not empty, is the master data file its state names.
inline LongChangeLog GenerateLongChangeLog(std::int32_t writes, std::string_view bookingsName,
                                           std::string_view masterData = {}) {
    auto bytes = [](const store::BookingRecord& record) {
        return std::string_view(reinterpret_cast<const char*>(record.bytes), store::kBookingSize);
    };
    const store::BookingRecord blank = store::BlankBooking();
    std::vector<store::BookingRecord> records = {blank};
    LongChangeLog books;
    books.log = Text(store::kLogHeader) + "\n";
    Text chain = store::Sha256Hex(store::kLogHeader);
    auto append = [&](std::int32_t sequence, std::string_view kind,
                      const std::vector<std::pair<Text, Text>>& fields) {
        Text line = store::LogLine(sequence, kind, fields, chain);
        chain = line.substr(line.size() - 1 - store::kHashTextSize, store::kHashTextSize);
        books.log += line;
    };
    std::vector<std::pair<Text, Text>> state = {{"datei", Text(bookingsName)},
                                                {"sha256", store::Sha256Hex(bytes(blank))},
                                                {"buchungen", "0"}};
    if (!masterData.empty()) state.emplace_back("stammdaten", store::Sha256Hex(masterData));
    append(1, store::kLogState, state);
    for (std::int32_t n = 1; n <= writes; ++n) {
        std::int32_t number = (n - 1) % store::kMaxBookings + 1;
        bool added = number == n;
        store::BookingRecord after = GeneratedBooking(n);
        append(n + 1, added ? store::kLogNewBooking : store::kLogChangedBooking,
               {{"nr", std::to_string(number)},
                {"vorher", store::HexOf(bytes(added ? blank : records[number]))},
                {"nachher", store::HexOf(bytes(after))}});
        if (added)
            records.push_back(after);
        else
            records[number] = after;
    }
    books.bookings.assign(reinterpret_cast<const char*>(records.data()),
                          records.size() * store::kBookingSize);
    return books;
}

}  // namespace tools
