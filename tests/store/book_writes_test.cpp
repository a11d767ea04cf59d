#include "store/book_writes.h"

#include <filesystem>
#include <functional>
#include <string>

#include "change_log_fixture.h"
#include "store/change_log_listing.h"

namespace {

using logtest::BookingsFile;
using logtest::kA;
using logtest::kB;
using logtest::kC;
using logtest::ReadFile;
using logtest::WriteFile;

class BookWrites : public logtest::ChangeLogTest {
  protected:
    // Books with bookings A and B, open as the program holds them.
    void SetUp() override {
        logtest::ChangeLogTest::SetUp();
        WriteFile("FINORAK.B93", BookingsFile({kA, kB}));
        store::StartChangeLog();
        Open();
    }
    static void Open() {
        platform::Close(store::BookingsFile);
        platform::Assign(store::BookingsFile, store::BookingsPath);
        ASSERT_EQ(platform::Reset(store::BookingsFile, store::kBookingSize), 0);
        store::BookingCount = 2;
    }
    static std::vector<store::NewBooking> Batch() {
        return {{kC, testsupport::Cp("Überweisung 4711")}, {kA, ""}, {kB, "R-2"}};
    }
    static std::vector<std::string> References(const std::string& log) {
        std::vector<std::string> texts;
        for (const auto& logged : store::LoggedReferences(store::CheckLog(log)))
            texts.push_back(std::to_string(logged.number) + ":" + logged.reference);
        return texts;
    }
};

TEST_F(BookWrites, ABatchIsStoredWholeWithItsReferencesInTheLog) {
    ASSERT_EQ(store::StoreNewBookings(Batch()), 0);
    EXPECT_EQ(ReadFile("FINORAK.B93"), BookingsFile({kA, kB, kC, kA, kB}));
    EXPECT_EQ(store::BookingCount, 5);
    std::string log = ReadFile("FINORAK.P93");
    store::LogCheck check = store::CheckLog(log);
    EXPECT_TRUE(check.intact);
    ASSERT_EQ(check.entries.size(), 4u);  // the state of the books, then the batch
    EXPECT_EQ(check.entries[1].Field("nr"), "3");
    EXPECT_EQ(check.entries[1].Field("stapel"), "1/3");
    EXPECT_EQ(check.entries[2].Field("referenz"), "");
    EXPECT_EQ(check.entries[3].Field("stapel"), "3/3");
    EXPECT_EQ(References(log),
              (std::vector<std::string>{"3:" + testsupport::Cp("Überweisung 4711"), "5:R-2"}));
    std::string listing = store::ChangeLogListing(check);
    EXPECT_NE(listing.find("Neue Buchung Nr. 3"), std::string::npos);
    EXPECT_NE(listing.find("      Referenz: \"Überweisung 4711\"\n"), std::string::npos);
    EXPECT_NE(store::ChangeLogListing(check, 5).find("Referenz: \"R-2\""), std::string::npos);
    std::vector<store::LoggedReference> read;
    ASSERT_EQ(store::ReadLoggedReferences(read), 0);
    EXPECT_EQ(read.size(), 2u);
}

TEST_F(BookWrites, AFailedBatchLeavesTheFileAsItWasAndNoReferenceStored) {
    for (platform::FileOp op : {platform::FileOp::Write, platform::FileOp::Sync}) {
        SCOPED_TRACE(static_cast<int>(op));
        platform::InjectFileFault(op, 101, "FINORAK.B93");
        EXPECT_EQ(store::StoreNewBookings(Batch()), 101);
        EXPECT_EQ(store::BookingCount, 2);
        // A sync that failed after the write leaves the records; the log says they failed.
        if (op == platform::FileOp::Write) {
            EXPECT_EQ(ReadFile("FINORAK.B93"), BookingsFile({kA, kB}));
        }
        store::LogCheck check = store::CheckLog(ReadFile("FINORAK.P93"));
        EXPECT_EQ(check.last.kind, store::kLogFailed);
        EXPECT_TRUE(store::LoggedReferences(check).empty());
        EXPECT_TRUE(store::StartChangeLog().completed.empty());
        WriteFile("FINORAK.B93", BookingsFile({kA, kB}));
        Open();
    }
    std::vector<store::NewBooking> tooMany(32766, {kC, ""});
    EXPECT_EQ(store::StoreNewBookings(tooMany), store::kNoRoomForBookings);
    EXPECT_EQ(ReadFile("FINORAK.B93"), BookingsFile({kA, kB}));
}

// A crash right after the batch's entries reached the disk: the next start
// writes the whole batch; a batch whose last entry never reached the log
// was not stored and stays so.
TEST_F(BookWrites, TheStartFinishesAWholeBatchAndNoPartOfOne) {
    int status = logtest::InChild([] {
        platform::InjectCrashAfter(platform::FileOp::Sync, "FINORAK.P93");
        store::StoreNewBookings(Batch());
    });
    ASSERT_EQ(status, platform::kCrashStatus);
    std::string logged = ReadFile("FINORAK.P93");
    ASSERT_EQ(ReadFile("FINORAK.B93"), BookingsFile({kA, kB}));

    // The first record of the batch reached the file, the rest did not.
    WriteFile("FINORAK.B93", BookingsFile({kA, kB, kC}) + "xy");
    store::ChangeLogStart start = store::StartChangeLog();
    EXPECT_EQ(start.completed, store::kLogNewBooking);
    EXPECT_EQ(start.completedFirst, 4);
    EXPECT_EQ(start.completedNumber, 5);
    EXPECT_EQ(ReadFile("FINORAK.B93"), BookingsFile({kA, kB, kC, kA, kB}));
    EXPECT_EQ(References(ReadFile("FINORAK.P93")).size(), 2u);

    // The log cut behind the batch's second entry.
    std::size_t third = logged.rfind("\n", logged.size() - 2) + 1;
    WriteFile("FINORAK.P93", logged.substr(0, third));
    WriteFile("FINORAK.B93", BookingsFile({kA, kB}));
    store::CloseChangeLog();
    EXPECT_TRUE(store::StartChangeLog().completed.empty());
    EXPECT_EQ(ReadFile("FINORAK.B93"), BookingsFile({kA, kB}));
    EXPECT_TRUE(References(ReadFile("FINORAK.P93")).empty());
}

// A data file changed under the open books: each write refuses it with
// kChangedOutside and writes nothing; the books read again take the file
// as it is now, and the next write goes there.
TEST_F(BookWrites, EveryWriteRefusesAFileChangedFromOutside) {
    const struct {
        const char* write;
        std::function<platform::IoResult()> call;
    } writes[] = {
        {"one booking", [] { return store::StoreBooking(3, kC); }},
        {"a batch", [] { return store::StoreNewBookings(Batch()); }},
        {"the sort",
         [] {
             bool replaced = false;
             std::vector<store::BookingRecord> read{store::BlankBooking(), kA, kB};
             return store::StoreSortedBookings(read, {2, 1}, 0, replaced);
         }},
    };
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"replaced by rename",
         [] {
             WriteFile("copy", BookingsFile({kA, kB}));
             std::filesystem::rename("copy", "FINORAK.B93");
         }},
        {"a shorter copy in place", [] { WriteFile("FINORAK.B93", BookingsFile({kA})); }},
        {"moved away", [] { std::filesystem::rename("FINORAK.B93", "FINORAK.ALT"); }},
    };
    for (const auto& w : writes) {
        for (const auto& c : changes) {
            SCOPED_TRACE(std::string(w.write) + ", " + c.change);
            std::filesystem::remove("FINORAK.ALT");
            WriteFile("FINORAK.B93", BookingsFile({kA, kB}));
            Open();
            c.make();
            std::string log = ReadFile("FINORAK.P93");
            std::string bookings = ReadFile("FINORAK.B93");
            EXPECT_EQ(w.call(), store::kChangedOutside);
            EXPECT_EQ(ReadFile("FINORAK.P93"), log);
            EXPECT_EQ(ReadFile("FINORAK.B93"), bookings);
            EXPECT_EQ(store::BookingCount, 2);
        }
    }
    // A shorter copy read again: the next booking goes behind its last.
    WriteFile("FINORAK.B93", BookingsFile({kA}));
    WriteFile("FINORAK.STD", std::string(store::kMasterDataSize, 'm'));
    store::MasterDataRecord master{};
    store::MasterData = &master;
    platform::Assign(store::MasterDataFile, store::MasterDataPath);
    ASSERT_EQ(store::RereadBooks(), 0);
    EXPECT_EQ(store::BookingCount, 1);
    EXPECT_EQ(master.bytes[0], 'm');
    EXPECT_EQ(store::StoreBooking(2, kC), 0);
    EXPECT_EQ(ReadFile("FINORAK.B93"), BookingsFile({kA, kC}));
    platform::Close(store::MasterDataFile);
    store::MasterData = nullptr;
}

TEST_F(BookWrites, TheMasterDataSaveRefusesAFileReplacedFromOutside) {
    store::MasterDataRecord saved = logtest::MasterData("Neu");
    WriteFile("FINORAK.STD", std::string(store::kMasterDataSize, 'a'));
    platform::Assign(store::MasterDataFile, store::MasterDataPath);
    ASSERT_EQ(platform::Reset(store::MasterDataFile, store::kMasterDataSize), 0);
    WriteFile("copy", std::string(store::kMasterDataSize, 'b'));
    std::filesystem::rename("copy", "FINORAK.STD");
    bool replaced = true;
    EXPECT_EQ(store::StoreMasterData(saved, replaced), store::kChangedOutside);
    EXPECT_FALSE(replaced);
    EXPECT_EQ(ReadFile("FINORAK.STD"), std::string(store::kMasterDataSize, 'b'));
    // Cut short in place.
    ASSERT_EQ(platform::Reset(store::MasterDataFile, store::kMasterDataSize), 0);
    WriteFile("FINORAK.STD", "kurz");
    EXPECT_EQ(store::StoreMasterData(saved, replaced), store::kChangedOutside);
    EXPECT_EQ(ReadFile("FINORAK.STD"), "kurz");
    platform::Close(store::MasterDataFile);
}

// A failed write behind the last whose cut-off failed too leaves its record
// in the file: that is no change from outside, and the next write goes over it.
TEST_F(BookWrites, ARecordLeftByOwnFailedWriteIsNoOutsideChange) {
    platform::InjectFileFault(platform::FileOp::Sync, 101, "FINORAK.B93");
    platform::InjectFileFault(platform::FileOp::Truncate, 101, "FINORAK.B93");
    EXPECT_EQ(store::StoreBooking(3, kC), 101);
    EXPECT_EQ(ReadFile("FINORAK.B93"), BookingsFile({kA, kB, kC}));
    EXPECT_EQ(store::BookingCount, 2);
    EXPECT_EQ(store::StoreBooking(3, kA), 0);
    EXPECT_EQ(ReadFile("FINORAK.B93"), BookingsFile({kA, kB, kA}));
}

// The start finishes a booking write only over what the write itself can
// leave: the record as before, or cut off between before and after.
TEST_F(BookWrites, TheStartCompletesNoBookingWriteOverAnOutsideEdit) {
    std::string half =
        logtest::BytesOf(logtest::kA2).substr(0, 36) + logtest::BytesOf(kA).substr(36);
    const struct {
        const char* state;
        std::string file;
        std::string after;
        std::int16_t disagreeing;
    } cases[] = {
        {"as before", BookingsFile({kA, kB}), BookingsFile({logtest::kA2, kB}), 0},
        {"cut off in the middle", BookingsFile({}) + half + logtest::BytesOf(kB),
         BookingsFile({logtest::kA2, kB}), 0},
        {"edited from outside", BookingsFile({kC, kB}), BookingsFile({kC, kB}), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        WriteFile("FINORAK.B93", BookingsFile({kA, kB}));
        Open();
        ASSERT_EQ(logtest::InChild([] {
                      platform::InjectCrashAfter(platform::FileOp::Sync, "FINORAK.P93");
                      store::StoreBooking(1, logtest::kA2);
                  }),
                  platform::kCrashStatus);
        WriteFile("FINORAK.B93", c.file);
        store::CloseChangeLog();
        store::ChangeLogStart start = store::StartChangeLog();
        EXPECT_EQ(start.disagreeing, c.disagreeing);
        EXPECT_EQ(start.completed.empty(), c.disagreeing != 0);
        EXPECT_EQ(ReadFile("FINORAK.B93"), c.after);
    }
    // A new booking behind the last, where a booking was added from outside.
    WriteFile("FINORAK.B93", BookingsFile({kA, kB}));
    Open();
    ASSERT_EQ(logtest::InChild([] {
                  platform::InjectCrashAfter(platform::FileOp::Sync, "FINORAK.P93");
                  store::StoreNewBookings(Batch());
              }),
              platform::kCrashStatus);
    WriteFile("FINORAK.B93", BookingsFile({kA, kB, kB}));
    store::CloseChangeLog();
    EXPECT_EQ(store::StartChangeLog().disagreeing, 3);
    EXPECT_EQ(ReadFile("FINORAK.B93"), BookingsFile({kA, kB, kB}));
}

}  // namespace
