// The search and the sort on a bookings file of year 1993 in a temporary
// folder, open as start-up leaves it; whole screens as the tests expect them.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bookings_fixture.h"
#include "platform/cp437.h"
#include "reports/output_device.h"
#include "store/data_state.h"
#include "store/records.h"
#include "support/test_support.h"
#include "ui/windows.h"

namespace sstest {

using bktest::Bytes;
using bktest::Entry;

// An income booking with the given date, text and amount.
inline Entry Dated(std::string date, std::string text = "Kasse", std::string amount = "10") {
    return {"B1", "E", std::move(date), std::move(amount), "14", "7", "1", std::move(text)};
}

// Record 0 and the bookings, as file bytes. Record 0 is carried over
// whatever it holds, so it holds no booking here.
inline Bytes FileOf(const std::vector<Entry>& bookings) {
    store::BookingRecord reserved;
    std::memset(reserved.bytes, 0x5A, store::kBookingSize);
    return bktest::BytesOf(testsupport::BookingsFileOf(bookings, reserved));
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

class SearchSortTest : public bktest::BookingsTest {
  protected:
    void SetUp() override {
        BookingsTest::SetUp();
        store::Year = 1993;
    }
    // A run that ended inside an action leaves its windows open; a program
    // end has taken the toolkit down.
    static void ResetScreen() {
        if (!ui::StackReady) ui::InitScreen();
        while (ui::WindowStack.level > 0) ui::RestoreArea(false);
    }
    void UseBookings(const std::vector<Entry>& bookings) { WriteFile(FileOf(bookings)); }
    // Every file in the folder but the two data files.
    std::vector<std::string> OtherFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            std::string name = entry.path().filename().string();
            if (name != "FINORAK.B93" && name != "FINORAK.STD" && name != "FINORAK.P93")
                names.push_back(name);
        }
        return names;
    }
};

}  // namespace sstest
