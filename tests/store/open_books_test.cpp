/*
 * Opens the books of a year in real directories and compares the result code, the store's global
 * state and the files left on disk. The year picks the file names: 1993 leads to FINORAK.B93 for
 * bookings and FINORAK.P93 for the log, beside FINORAK.STD for the master data. An optional third
 * argument supplies what may be created when it is missing. The last test forks a process that
 * holds the directory, to see the refusal from outside.
 */
#include "store/open_books.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "change_log_fixture.h"

namespace {

using logtest::ChangeLogTest;
using testsupport::ReadFile;
using testsupport::WriteFile;

class OpenBooksTest : public ChangeLogTest {
  protected:
    // The master data file and pointer are globals of the store and would carry over into the next
    // test, so they are reset before the base fixture cleans up.
    void TearDown() override {
        platform::Close(store::MasterDataFile);
        store::MasterData = nullptr;
        ChangeLogTest::TearDown();
    }
    const store::MasterDataRecord master_ = logtest::MasterData("Muster GmbH");
    // Must stay below master_: members are initialised in the order they are declared, and this
    // one copies its bytes.
    const std::string masterBytes_{reinterpret_cast<const char*>(master_.bytes),
                                   store::kMasterDataSize};
};

TEST_F(OpenBooksTest, OpensTheBooksForWorkAndStartsTheLog) {
    WriteFile("FINORAK.STD", masterBytes_);
    WriteFile("FINORAK.B93", logtest::BookingsFile({logtest::kA, logtest::kB}));
    store::BooksOpening opening = store::OpenBooks("", 1993);
    ASSERT_EQ(opening.result, store::BooksResult::kOpen);
    EXPECT_EQ(store::Year, 1993);
    EXPECT_EQ(store::YearText, "93");
    EXPECT_EQ(store::BookingCount, 2);
    EXPECT_EQ(store::MasterField(store::kCompanyName), "Muster GmbH");
    EXPECT_TRUE(platform::IsOpen(store::BookingsFile));
    EXPECT_FALSE(opening.createdMasterData || opening.createdBookings);
    EXPECT_TRUE(opening.log.check.intact);
    EXPECT_NE(ReadFile("FINORAK.P93").find(store::kLogState), std::string::npos);
}

// What is missing or broken is named and nothing is made unless asked for.
TEST_F(OpenBooksTest, MissingAndBrokenFilesAreRefusedAsTheyAre) {
    EXPECT_EQ(store::OpenBooks("", 1993).result, store::BooksResult::kNoMasterData);
    WriteFile("FINORAK.STD", masterBytes_.substr(0, 100));
    store::BooksOpening opening = store::OpenBooks("", 1993);
    EXPECT_EQ(opening.result, store::BooksResult::kInvalidMasterData);
    EXPECT_NE(opening.code, 0);
    EXPECT_EQ(ReadFile("FINORAK.STD").size(), 100u);
    // With the master data whole again, the next call gets past it and stops at the missing
    // bookings.
    WriteFile("FINORAK.STD", masterBytes_);
    EXPECT_EQ(store::OpenBooks("", 1993).result, store::BooksResult::kNoBookings);
    EXPECT_FALSE(std::filesystem::exists("FINORAK.B93"));
    EXPECT_FALSE(std::filesystem::exists("FINORAK.P93"));
    EXPECT_EQ(store::OpenBooks("FEHLT", 1993).result, store::BooksResult::kFailed);
}

TEST_F(OpenBooksTest, MakesTheMissingFilesItIsGiven) {
    std::filesystem::create_directory("neu");
    // The braces hold the master data to write and the permission to create an empty bookings
    // file.
    store::BooksOpening opening = store::OpenBooks("neu", 1994, {&master_, true});
    ASSERT_EQ(opening.result, store::BooksResult::kOpen);
    EXPECT_TRUE(opening.createdMasterData && opening.createdBookings);
    EXPECT_EQ(ReadFile("neu/FINORAK.STD"), masterBytes_);
    EXPECT_EQ(ReadFile("neu/FINORAK.B94"), logtest::BookingsFile({}));
    EXPECT_EQ(store::BookingCount, 0);
    std::string log = ReadFile("neu/FINORAK.P94");
    EXPECT_NE(log.find("datei=FINORAK.STD"), std::string::npos) << log;
    EXPECT_NE(log.find("datei=FINORAK.B94"), std::string::npos) << log;
}

// While another program holds the directory, nothing of it is read or made.
TEST_F(OpenBooksTest, BooksHeldByAnotherProgramAreLeftAlone) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // Starts as true so that 'y' is sent only if LockBooks itself set it to false.
        bool inUse = true;
        char ok = store::LocateBooks("") == 0 && store::LockBooks(inUse) == 0 && !inUse ? 'y' : 'n';
        if (write(ready[1], &ok, 1) != 1) _exit(1);
        // Keeps the child, and with it the lock, alive until the parent sends SIGTERM. The child
        // leaves by _exit, so it never runs on into the rest of the test program.
        pause();
        _exit(0);
    }
    char ok = 0;
    // Blocks until the child has reported, so the checks below cannot run before the lock is held.
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    bool inUse = false;
    EXPECT_EQ(store::BooksInUse("", inUse), 0);
    EXPECT_TRUE(inUse);
    // Creation is allowed in this call, so the absent files below show that the lock is tested
    // before anything is written.
    EXPECT_EQ(store::OpenBooks("", 1993, {&master_, true}).result, store::BooksResult::kInUse);
    EXPECT_FALSE(std::filesystem::exists("FINORAK.STD"));
    EXPECT_FALSE(std::filesystem::exists("FINORAK.P93"));
    kill(holder, SIGTERM);
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
}

}  // namespace
