// The program's own printouts of a year's books, for tests that compare
// what a companion program computes with what the program prints.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

// The keys that choose an evaluation once the printer is the device: the
// menu "Auswertung" stands at "Ausgabegerät festlegen" then.
inline constexpr const char* kMoneyLedgerAll = "A{Up}{Up}{Enter}{Enter}";
inline constexpr const char* kAccountSumsAndTotal = "A{Up}{Up}{Up}{Enter}";
inline constexpr const char* kIncomeTable = "A{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Enter}";
inline constexpr const char* kExpenseTable = "A{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Enter}";
// The period dialog with two typed days ("1.4", "30.6"), the menu left
// where the keys above expect it.
std::string PeriodKeys(const std::string& first, const std::string& last);

// The printer's bytes (code page 437) after the program ran on the books in
// folder (year of date, YYYY-MM-DD): the printer chosen, then steps, every
// pause answered, then the end.
std::string ProgramPrintout(const std::filesystem::path& folder, const std::string& date,
                            const std::string& steps);

// The blank-separated words of a line.
std::vector<std::string> Words(const std::string& line);
// Whether a word is a printed amount: digits, a point, two decimals.
bool IsAmount(const std::string& word);
// A printed amount in cents.
long Cents(const std::string& amount);

// Per money account the balance of the printed ledger's last line.
std::map<int, std::string> LedgerClosingBalances(const std::string& printout);

}  // namespace testsupport
