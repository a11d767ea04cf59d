// The books the harness works on: master data with accounts and three
// bookings, written by hand.
#pragma once

#include <string>

#include "harness/harness.h"

namespace harness {

// Master data with both income rates, printer codes, accounts 0, 7 and 61
// and money account 1.
std::string MasterBytes();
// FINORAK.STD and FINORAK.B93 with count income bookings.
Files SmallYear(int count = 3);
// Four bookings out of date order, then a deleted one at the end.
Files UnsortedYear();
// Keys from the main screen: the sort by date; a new booking behind the last, booking 2
// changed, booking 3 deleted, the company name changed and saved.
std::string NewBookingKeys();
// The new booking's keys in two: the form opened on it, its fields typed
// up to the last Enter, which stores it.
std::string OpenNewBookingKeys();
std::string NewBookingFieldKeys();
std::string ChangeBookingKeys(int number, const std::string& amount);
std::string MasterSaveKeys();
std::string SortKeys();
// The batch of a bank statement import into the books open now: three new
// bookings with a reference each, those the change log holds as stored left
// out, so that the import run again stores only what is missing.
platform::IoResult StoreStatementBatch();
// Every page, report and search that reads without writing, as steps from
// the main screen: the master data pages, the two help screens, the three
// booking actions, every report on the screen, the period and device
// dialogs, the search by text.
std::vector<std::string> TourSteps();
// How many keys a key script holds.
int KeyCount(const std::string& keys);

}  // namespace harness
