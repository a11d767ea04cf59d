// Books in a temporary folder with a fixed clock, for the change log tests.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/system.h"
#include "store/change_log.h"
#include "store/change_log_file.h"
#include "store/data_state.h"
#include "store/records.h"
#include "support/bookings_file.h"
#include "support/test_support.h"

namespace logtest {

using testsupport::ReadFile;
using testsupport::WriteFile;

inline std::string Golden(const char* name) {
    return ReadFile(std::string(FINORAK_SOURCE_DIR) + "/tests/store/golden/" + name);
}

using testsupport::BytesOf;

// The bookings file: record 0 blank, then these bookings.
inline std::string BookingsFile(const std::vector<store::BookingRecord>& bookings) {
    return testsupport::BookingsFileOf(bookings);
}

inline const store::BookingRecord kA =
    testsupport::BookingOf({"A1", "E", "01.02.", "100", "7", "1", "1", "Miete"});
inline const store::BookingRecord kA2 =
    testsupport::BookingOf({"A1", "E", "01.02.", "120", "7", "1", "1", "Miete Februar"});
inline const store::BookingRecord kB =
    testsupport::BookingOf({"B2", "A", "03.04.", "50", "14", "61", "", "Porto"});
inline const store::BookingRecord kC =
    testsupport::BookingOf({"C3", "A", "02.01.", "9.5", "14", "61", "2", "Büromaterial"});

// Logs the sort of a bookings file's content (its whole records) as the
// sort does before it replaces the file.
inline platform::IoResult LogSortOf(std::string bookings, const std::vector<std::int16_t>& moves,
                                    std::int16_t blankCut) {
    bookings.resize(bookings.size() / store::kBookingSize * store::kBookingSize);
    std::string sorted;
    EXPECT_TRUE(store::SortedBookings(bookings, moves, sorted));
    return store::LogSort(bookings, sorted, moves, blankCut);
}

// A master data record with a company name and account 0.
inline store::MasterDataRecord MasterData(std::string_view company) {
    store::MasterDataRecord record{};
    store::SetField(record.bytes, store::kCompanyName, testsupport::Cp(company));
    store::SetField(record.bytes, store::AccountName(0), "Neutrales Konto");
    return record;
}

// Runs body in a child process; its exit status, or -1 if it did not exit.
inline int InChild(const std::function<void()>& body) {
    pid_t child = fork();
    if (child == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ChangeLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::SetToday({1993, 5, 17});
        platform::SetTimeOfDay({10, 20, 30});
        ASSERT_EQ(platform::FullPath("FINORAK.B93", store::BookingsPath), 0);
        ASSERT_EQ(platform::FullPath("FINORAK.STD", store::MasterDataPath), 0);
    }
    void TearDown() override {
        store::CloseChangeLog();
        platform::Close(store::BookingsFile);
        platform::ClearFileFaults();
        platform::SetToday({0, 0, 0});
        platform::SetTimeOfDay({-1, 0, 0});
    }
    testsupport::TempDir dir_;
};

}  // namespace logtest
