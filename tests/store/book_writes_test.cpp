#include "store/book_writes.h"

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

}  // namespace
