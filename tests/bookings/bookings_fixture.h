// Both data files of a small year in a temporary folder, open as the program
// has them after start-up, with the master data block in memory.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "bookings/booking_records.h"
#include "platform/cp437.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/terminal/video.h"
#include "store/change_log.h"
#include "store/data_state.h"
#include "store/records.h"
#include "support/bookings_file.h"
#include "support/fresh_program.h"
#include "support/test_support.h"
#include "ui/windows.h"

namespace bktest {

using Bytes = std::vector<std::uint8_t>;

// A booking's eight fields as the user sees them, in UTF-8.
using Entry = testsupport::BookingTexts;

inline Bytes BytesOf(std::string_view bytes) { return Bytes(bytes.begin(), bytes.end()); }
inline Bytes RecordOf(const Entry& e) {
    return BytesOf(testsupport::BytesOf(testsupport::BookingOf(e)));
}
inline Bytes BlankRecord() { return BytesOf(testsupport::BytesOf(store::BlankBooking())); }

// A valid income booking numbered k (amount k * 10 on account 7).
inline Entry Numbered(int k) {
    return {"B" + std::to_string(k),       "E", "02.03.", std::to_string(k * 10), "14", "7", "1",
            "Honorar " + std::to_string(k)};
}

inline void PutMaster(store::MasterDataRecord& record, store::TextField field,
                      std::string_view utf8) {
    store::SetField(record.bytes, field, testsupport::Cp(utf8));
}

// Screen cells from a column on (1-based), as UTF-8 with trailing blanks cut.
inline std::string Cells(int column, int row, int length) {
    std::string text = testsupport::Cells(column, row, length);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}
// What the booking form shows; its window's interior begins at screen column
// 2, row 2: the title line, a field by its form row, the message beside it.
inline std::string ShownTitle() { return Cells(4, 2, 76); }
inline std::string ShownField(int formRow, int width = 10) { return Cells(41, formRow + 1, width); }
inline std::string ShownMessage(int formRow) { return Cells(53, formRow + 1, 27); }

inline Bytes ReadHostFile(const std::filesystem::path& path) {
    std::string bytes = testsupport::ReadFile(path);
    return Bytes(bytes.begin(), bytes.end());
}

class BookingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::StartFreshProgram();
        platform::ClearFileFaults();
        PutMaster(master, store::kFullVatRate, "14");
        PutMaster(master, store::kReducedVatRate, "7");
        PutMaster(master, store::AccountName(0), "Neutrales Konto");
        PutMaster(master, store::AccountName(7), "Honorare");
        PutMaster(master, store::AccountName(12), "Zinsen");
        PutMaster(master, store::AccountName(60), "Sonstiges");
        PutMaster(master, store::AccountName(61), "Miete");
        PutMaster(master, store::AccountName(120), "Porto");
        PutMaster(master, store::MoneyAccountName(1), "Kasse");
        PutMaster(master, store::MoneyAccountName(2), "Bank");
        store::MasterData = &master;
        WriteYear({});
    }
    void TearDown() override {
        platform::ClearFileFaults();
        platform::Close(store::BookingsFile);
        store::CloseChangeLog();
        store::MasterData = nullptr;
        store::BookingCount = 0;
    }

    // The bookings file with record 0 and these bookings, opened for the program.
    void WriteYear(const std::vector<Entry>& entries) {
        testsupport::OpenBookingsFile("FINORAK.B93", testsupport::BookingsFileOf(entries));
    }
    void WriteFile(const Bytes& file) {
        testsupport::OpenBookingsFile("FINORAK.B93", std::string(file.begin(), file.end()));
    }

    std::filesystem::path FilePath() const { return dir.path() / "FINORAK.B93"; }
    Bytes FileBytes() const { return ReadHostFile(FilePath()); }
    // Booking k as stored, or empty when the file does not hold it whole.
    Bytes Stored(int k) const {
        Bytes file = FileBytes();
        std::size_t at = store::kBookingSize * static_cast<std::size_t>(k);
        if (file.size() < at + store::kBookingSize) return {};
        return Bytes(file.begin() + static_cast<long>(at),
                     file.begin() + static_cast<long>(at + store::kBookingSize));
    }
    Bytes Buffer() const {
        return Bytes(store::BookingBuffer.bytes, store::BookingBuffer.bytes + store::kBookingSize);
    }
    void Load(const Entry& e) {
        Bytes record = RecordOf(e);
        std::memcpy(store::BookingBuffer.bytes, record.data(), record.size());
    }
    // Runs body with a key script; the exit status if the program ended
    // (250: it waited for keys the script lacks), else -1.
    static int Run(std::string_view keys, const std::function<void()>& body) {
        testsupport::UseKeys(keys);
        return testsupport::RunUntilEnd(body);
    }

    // Booking numbers 1..count, all valid.
    void WriteNumbered(int count) {
        std::vector<Entry> entries;
        for (int k = 1; k <= count; ++k) entries.push_back(Numbered(k));
        WriteYear(entries);
    }

    testsupport::TempDir dir;
    store::MasterDataRecord master{};
};

}  // namespace bktest
