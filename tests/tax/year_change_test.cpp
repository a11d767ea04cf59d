/*
 * Checks the tool that opens a new year: it takes the closing balances of the money accounts from
 * the old directory and writes master data with them as opening balances into the new one. The
 * fixture lays out books for 1995 in alt and leaves neu empty; Run starts the tool in their parent
 * directory, so both can be named relatively. The tests hold the result against the ledger the
 * program prints, and cover the cases in which the tool must refuse and leave the target's master
 * data as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/open_books.h"
#include "store/records.h"
#include "support/bookings_file.h"
#include "support/printed_reports.h"
#include "support/test_support.h"

namespace {

using testsupport::BookingTexts;

std::string MasterBytes(const store::MasterDataRecord& master) {
    return std::string(reinterpret_cast<const char*>(master.bytes), sizeof master.bytes);
}

// Opening balances are 50.00 on money account 1 and 1000.00 on 3. The record is built afresh on
// each call, so a test can alter its copy and still compare files with the original.
store::MasterDataRecord OldMaster() {
    store::MasterDataRecord master{};
    store::SetField(master.bytes, store::kCompanyName, "Firma Jahr");
    store::SetField(master.bytes, store::kFullVatRate, "16");
    store::SetField(master.bytes, store::kReducedVatRate, "7");
    store::SetField(master.bytes, store::AccountName(1), "Erloese");
    store::SetField(master.bytes, store::MoneyAccountName(1), "Kasse");
    store::SetField(master.bytes, store::MoneyAccountBalance(1), "50.00");
    store::SetField(master.bytes, store::MoneyAccountName(3), "Bank");
    store::SetField(master.bytes, store::MoneyAccountBalance(3), "1000.00");
    return master;
}

class YearChange : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directory(old);
        std::filesystem::create_directory(next);
        testsupport::WriteFile(old / "FINORAK.STD", MasterBytes(OldMaster()));
        // Not sorted: a December booking in front of one of January.
        std::vector<BookingTexts> bookings = {
            {"1", "A", "20.12.", "30.00", "0", "1", "1", "Dezember"},
            {"2", "E", "05.01.", "200.00", "0", "1", "3", "Januar"},
            {"3", "A", "10.02.", "50.00", "0", "0", "3", "zur Kasse"},
            {"4", "E", "10.02.", "50.00", "0", "0", "1", "von der Bank"},
        };
        // Closing balances that follow from these: Kasse 50.00 - 30.00 + 50.00 = 70.00, Bank
        // 1000.00 + 200.00 - 50.00 = 1150.00. Bookings 3 and 4 are the two halves of one transfer,
        // both on account 0.
        testsupport::WriteFile(old / "FINORAK.B95", testsupport::BookingsFileOf(bookings));
    }
    testsupport::ShellRun Run(const std::string& arguments) {
        return testsupport::RunShell("cd '" + dir.path().string() +
                                     "' && '" FINORAK_JAHRESWECHSEL_BINARY "' " + arguments);
    }
    testsupport::TempDir dir;
    // Must stay below dir: members are initialised in the order of their declaration, and both
    // paths are built from it.
    std::filesystem::path old = dir.path() / "alt", next = dir.path() / "neu";
};

Text BalanceIn(const std::filesystem::path& master, int account) {
    std::string bytes = testsupport::ReadFile(master);
    EXPECT_EQ(bytes.size(), store::kMasterDataSize);
    store::MasterDataRecord record{};
    // copy stops at the size of the record or the end of the text, whichever comes first, so a
    // file of the wrong size cannot write past the record.
    bytes.copy(reinterpret_cast<char*>(record.bytes), sizeof record.bytes);
    return store::GetField(record.bytes, store::MoneyAccountBalance(account));
}

TEST_F(YearChange, OpeningBalancesAreTheLedgersBalancesAtTheEndOfTheYear) {
    // Read before the run, as the standard for the check below that the old bookings stay byte for
    // byte the same.
    std::string oldBookings = testsupport::ReadFile(old / "FINORAK.B95");
    testsupport::ShellRun run = Run("-d alt -j 95 -z neu");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::map<int, std::string> printed = testsupport::LedgerClosingBalances(
        testsupport::ProgramPrintout(old, "1995-06-01", testsupport::kMoneyLedgerAll));
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(BalanceIn(next / "FINORAK.STD", 1), printed[1]);
    EXPECT_EQ(BalanceIn(next / "FINORAK.STD", 3), printed[3]);
    EXPECT_EQ(printed[1], "70.00");
    EXPECT_EQ(printed[3], "1150.00");
    // Everything else as in the old master data, which stay as they were.
    store::MasterDataRecord expected = OldMaster();
    // The whole file is compared, so these two balances must be the sole difference, down to the
    // padding of the fields.
    store::SetField(expected.bytes, store::MoneyAccountBalance(1), "70.00");
    store::SetField(expected.bytes, store::MoneyAccountBalance(3), "1150.00");
    EXPECT_EQ(testsupport::ReadFile(next / "FINORAK.STD"), MasterBytes(expected));
    EXPECT_EQ(testsupport::ReadFile(old / "FINORAK.STD"), MasterBytes(OldMaster()));
    EXPECT_EQ(testsupport::ReadFile(old / "FINORAK.B95"), oldBookings);
    EXPECT_TRUE(std::filesystem::exists(next / "FINORAK.B96"));
    for (const char* line : {"1 Kasse", "50.00  ->       70.00", "3 Bank", "1150.00"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    // The new year's change log holds the save with both balances.
    testsupport::ShellRun log = testsupport::RunShell(
        "cd '" + dir.path().string() + "' && '" FINORAK_PROTOKOLL_BINARY "' -d neu -j 96");
    EXPECT_EQ(log.status, 0) << log.output << log.errors;
    for (const char* line :
         {"Stammdaten gespeichert", "Anfangsbestand Geldkonto 1: \"50.00\" → \"70.00\"",
          "Anfangsbestand Geldkonto 3: \"1000.00\" → \"1150.00\""})
        EXPECT_NE(log.output.find(line), std::string::npos) << line << "\n" << log.output;
}

TEST_F(YearChange, RefusesTheOldDirectoryAndMasterDataThatAreThereUnlessToReplace) {
    // A relative link is resolved from the directory that holds it, so verweis leads to alt.
    // Comparing names as text would miss this one and "./alt/"; the three must be recognised as
    // one directory.
    std::filesystem::create_directory_symlink("alt", dir.path() / "verweis");
    for (const char* target : {"alt", "./alt/", "verweis"}) {
        testsupport::ShellRun run = Run(std::string("-d alt -j 95 -z ") + target);
        EXPECT_EQ(run.status, 1) << target;
        EXPECT_NE(run.errors.find("Das neue Verzeichnis ist das alte."), std::string::npos)
            << target << ": " << run.errors;
    }
    EXPECT_EQ(testsupport::ReadFile(old / "FINORAK.STD"), MasterBytes(OldMaster()));
    EXPECT_FALSE(std::filesystem::exists(old / "FINORAK.B96"));

    testsupport::WriteFile(next / "FINORAK.STD", MasterBytes(store::MasterDataRecord{}));
    testsupport::ShellRun run = Run("-d alt -j 95 -z neu");
    EXPECT_EQ(run.status, 1);
    // The message names the full path in DOS form. Its end and its beginning are looked for
    // separately, because the part between them depends on the temporary directory.
    EXPECT_NE(run.errors.find("\\NEU\\FINORAK.STD besteht schon; nichts wurde geschrieben. Mit "
                              "--ersetzen"),
              std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("finorak-jahreswechsel: C:\\"), std::string::npos) << run.errors;
    EXPECT_EQ(testsupport::ReadFile(next / "FINORAK.STD"), MasterBytes(store::MasterDataRecord{}));
    run = Run("-d alt -j 95 -z neu --ersetzen");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(BalanceIn(next / "FINORAK.STD", 3), "1150.00");
}

TEST_F(YearChange, WritesNothingWhileTheProgramHasTheNewDirectoryOpen) {
    // Starts as true, so that the check below proves LockBooks has set it.
    bool alreadyLocked = true;
    // LocateBooks chooses the directory that the following LockBooks locks. The test process holds
    // the lock, and the tool, a process of its own, runs into it.
    ASSERT_EQ(store::LocateBooks(next.string()), 0);
    ASSERT_EQ(store::LockBooks(alreadyLocked), 0);
    ASSERT_FALSE(alreadyLocked);
    testsupport::ShellRun run = Run("-d alt -j 95 -z neu");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("von einem anderen Programm (FINORAK) bearbeitet"), std::string::npos)
        << run.errors;
    EXPECT_FALSE(std::filesystem::exists(next / "FINORAK.STD"));
    // The lock let go (another directory locked), the turn of the year goes on.
    ASSERT_EQ(store::LocateBooks(old.string()), 0);
    ASSERT_EQ(store::LockBooks(alreadyLocked), 0);
    // alt is locked by the test at this point and the tool still succeeds: a lock on the old
    // directory does not stop it.
    EXPECT_EQ(Run("-d alt -j 95 -z neu").status, 0);
}

TEST_F(YearChange, ABalanceBeyondTheFieldIsRefused) {
    // Each amount fits into a booking, but 1000.00 + 2 * 9999999.99 = 20000999.98 is too long for
    // the balance field. The tool has to stop before it writes instead of cutting the number.
    testsupport::WriteFile(old / "FINORAK.B95",
                           testsupport::BookingsFileOf(std::vector<BookingTexts>{
                               {"1", "E", "05.01.", "9999999.99", "0", "1", "3", "viel"},
                               {"2", "E", "06.01.", "9999999.99", "0", "1", "3", "viel"}}));
    testsupport::ShellRun run = Run("-d alt -j 95 -z neu");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("Der Kontostand 20000999.98 des Geldkontos 3 passt nicht"),
              std::string::npos)
        << run.errors;
    EXPECT_FALSE(std::filesystem::exists(next / "FINORAK.STD"));
}

}  // namespace
