// A bookings file of year 1993 in a temporary folder, open as start-up
// leaves it, and bookings written by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/script_backend.h"
#include "reports/output_device.h"
#include "store/data_state.h"
#include "store/records.h"
#include "support/test_support.h"
#include "ui/windows.h"

namespace sstest {

using Bytes = std::vector<std::uint8_t>;

struct Fields {
    std::string_view voucher, kind, date, amount, rate, account, money, text;  // UTF-8
};

inline store::BookingRecord MakeBooking(const Fields& f) {
    store::BookingRecord booking{};
    std::string_view values[] = {f.voucher, f.kind,    f.date,  f.amount,
                                 f.rate,    f.account, f.money, f.text};
    for (int i = 0; i < 8; ++i)
        store::SetField(booking.bytes, store::kBookingFields[i], testsupport::Cp(values[i]));
    return booking;
}

// An income booking of 1993 with the given date, text and amount.
inline store::BookingRecord Dated(std::string_view date, std::string_view text = "Kasse",
                                  std::string_view amount = "10") {
    return MakeBooking({"B1", "E", date, amount, "14", "7", "1", text});
}

inline Bytes RecordBytes(const store::BookingRecord& r) {
    return Bytes(r.bytes, r.bytes + store::kBookingSize);
}

// Record 0 and the bookings, as file bytes.
inline Bytes FileOf(const std::vector<store::BookingRecord>& bookings) {
    Bytes bytes(store::kBookingSize, 0x5A);  // record 0 is carried over, whatever it holds
    for (const auto& b : bookings) {
        Bytes r = RecordBytes(b);
        bytes.insert(bytes.end(), r.begin(), r.end());
    }
    return bytes;
}

inline Bytes ReadHostFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteHostFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A whole screen as ScreenText gives it: the rows given (UTF-8, 1-based),
// every other row empty.
inline std::string Screen(const std::vector<std::pair<int, std::string>>& rows) {
    std::vector<std::string> lines(25);
    for (const auto& [row, text] : rows) lines[row - 1] = text;
    std::string screen;
    for (const std::string& line : lines) screen += line + "\n";
    return screen;
}

// The error window at the bottom with a message line.
inline std::vector<std::pair<int, std::string>> ErrorWindowRows(std::string_view message) {
    std::string inner = testsupport::Cp(message);
    inner.resize(78, ' ');
    return {
        {22, "╔═══════════════════════════════ Fehlermeldung ════════════════════════════════╗"},
        {23, "║" + platform::Cp437ToUtf8(inner) + "║"},
        {24, "║ Bitte auf die ESC(EingLsch)-Taste drücken!                                   ║"},
        {25, "╚══════════════════════════════════════════════════════════════════════════════╝"}};
}

class BookingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::UseKeys("");
        ResetScreen();
        platform::ClearFileFaults();
        store::Year = 1993;
        reports::OutputDevice = "CON";
        ASSERT_EQ(platform::FullPath("FINORAK.B93", store::BookingsPath), 0);
        platform::Assign(store::BookingsFile, store::BookingsPath);
    }
    void TearDown() override {
        platform::ClearFileFaults();
        if (store::BookingsFile.fd >= 0) platform::Close(store::BookingsFile);
    }

    // A run that ended inside an action leaves its windows open; a program
    // end has taken the toolkit down.
    static void ResetScreen() {
        if (!ui::StackReady) ui::InitScreen();
        while (ui::WindowStack.level > 0) ui::RestoreArea(false);
    }
    std::filesystem::path FilePath() const { return dir.path() / "FINORAK.B93"; }
    // The file with these bytes, open, BookingCount from its whole records.
    void UseFile(const Bytes& bytes) {
        WriteHostFile(FilePath(), bytes);
        ASSERT_EQ(platform::Reset(store::BookingsFile, store::kBookingSize), 0);
        store::BookingCount =
            static_cast<std::int16_t>(std::min<std::size_t>(bytes.size() / 72 - 1, 32767));
    }
    void UseBookings(const std::vector<store::BookingRecord>& bookings) {
        UseFile(FileOf(bookings));
    }
    // Runs an action with a key script; the exit status if it ended, else -1.
    static int Run(std::string_view keys, void (*action)()) {
        testsupport::UseKeys(keys);
        return testsupport::RunUntilEnd(action);
    }
    // Every file in the folder but the bookings file.
    std::vector<std::string> OtherFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().filename() != "FINORAK.B93")
                names.push_back(entry.path().filename().string());
        return names;
    }

    testsupport::TempDir dir;
};

}  // namespace sstest
