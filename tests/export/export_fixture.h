// A small year of books in a temporary folder, and a run of finorak-export
// on it with its output, its messages and its exit status.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "store/records.h"
#include "support/bookings_file.h"
#include "support/test_support.h"

namespace exporttest {

using testsupport::BookingTexts;

// The master data of the fixture: rates 14 and 7, named accounts 1, 2, 61,
// 62 and money accounts 1 and 2, with a semicolon, a quote and umlauts.
store::MasterDataRecord FixtureMasterData();
// FINORAK.STD and the bookings file of the year: record 0 and the bookings in order.
void WriteBooks(const std::filesystem::path& folder, const std::vector<BookingTexts>& bookings,
                const char* yearDigits = "95");
// The fixture's bookings: income, expense, a deleted one, a transfer in two
// halves, an expense in December.
std::vector<BookingTexts> FixtureBookings();

// Runs finorak-export with the arguments (a shell word list) in folder.
testsupport::ShellRun RunExport(const std::filesystem::path& folder, const std::string& arguments);
using testsupport::ReadFile;

}  // namespace exporttest
