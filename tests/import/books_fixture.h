// A year of books for the import tests in a temporary folder, and runs of
// finorak-import on it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "store/records.h"
#include "support/test_support.h"

namespace importtest {

// Master data with rates 19 and 7, accounts 1 "Honorare", 2 "Mieten", 80
// "Telefon", 85 "Energie", and money account 1 "Girokonto" with 1000.00 at
// the start of the year.
store::MasterDataRecord ImportMasterData();
// FINORAK.STD and an empty FINORAK.B24 in the folder.
void WriteEmptyBooks(const std::filesystem::path& folder);
// The records 1.. of the folder's FINORAK.B24.
std::vector<store::BookingRecord> StoredBookings(const std::filesystem::path& folder);
// A field of a record as UTF-8.
std::string FieldText(const store::BookingRecord& record, store::TextField field);

// Runs finorak-import with the arguments (a shell word list) in folder.
testsupport::ShellRun RunImport(const std::filesystem::path& folder, const std::string& arguments);

}  // namespace importtest
