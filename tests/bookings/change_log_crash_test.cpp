// A booking write and a sort go into the change log before the bookings
// file, so that a crash between the two is finished by the next start.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bookings/booking_records.h"
#include "bookings/sort_bookings.h"
#include "bookings_fixture.h"
#include "search_sort_fixture.h"
#include "store/change_log.h"

namespace {

using bktest::Bytes;

// The two aliases differ in their fixture only: the write cases need numbered bookings, the sort
// case needs the dated ones of the search and sort tests.
class BookingLog : public bktest::BookingsTest {};
class SortLog : public sstest::SearchSortTest {};

// Runs body in a child that stops right after the change log's entry is on
// the disk; its exit status.
int CutOffAfterTheLog(const std::function<void()>& body) {
    // The child works on its own copy of the program's memory, so the parent's BookingBuffer and
    // BookingCount stay as they were. Only what reaches the disk is seen by both.
    pid_t child = fork();
    if (child == 0) {
        // Armed inside the child, so the parent can go on to use the change log without being
        // stopped itself.
        platform::InjectCrashAfter(platform::FileOp::Sync, "FINORAK.P93");
        body();
        // Reached only when body returned without the crash. The status 0 then fails the caller's
        // comparison, and _exit keeps the child from running the parent's exit handlers.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(BookingLog, StartFinishesAWriteCutOffAfterItsEntry) {
    bktest::Entry changed = bktest::Numbered(1);
    changed.gross = "125.5";
    struct Case {
        const char* write;
        std::int16_t number;
        Bytes record;
        std::string_view kind;
    } cases[] = {
        {"new booking", 3, bktest::RecordOf(bktest::Numbered(3)), store::kLogNewBooking},
        {"changed booking", 1, bktest::RecordOf(changed), store::kLogChangedBooking},
        {"deleted booking", 2, bktest::BlankRecord(), store::kLogDeletedBooking},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.write);
        // Each case starts without a log, or the entry of the case before would still be there.
        // The handle is closed before the file is removed.
        store::CloseChangeLog();
        std::remove("FINORAK.P93");
        WriteNumbered(2);
        const Bytes before = FileBytes();
        Bytes expected = before;
        // The file holds records 0 to 2, so a write to 1 or 2 keeps three records, while new
        // booking 3 needs 3 + 1 = 4.
        expected.resize(store::kBookingSize * (c.number + 1u > 3 ? c.number + 1u : 3));
        std::copy(c.record.begin(), c.record.end(),
                  expected.begin() + static_cast<long>(store::kBookingSize * c.number));

        ASSERT_EQ(CutOffAfterTheLog([&] {
                      std::memcpy(store::BookingBuffer.bytes, c.record.data(), store::kBookingSize);
                      bookings::WriteBooking(c.number);
                  }),
                  platform::kCrashStatus);
        // The old bytes are still there, so the entry went to disk ahead of the bookings file.
        ASSERT_EQ(FileBytes(), before);

        // The parent still has its handles from before the crash. They are closed so that
        // StartChangeLog meets the files as a newly started program would.
        platform::Close(store::BookingsFile);
        store::CloseChangeLog();
        store::ChangeLogStart start = store::StartChangeLog();
        EXPECT_EQ(start.code, 0);
        EXPECT_EQ(start.completed, c.kind);
        EXPECT_EQ(start.completedNumber, c.number);
        EXPECT_EQ(FileBytes(), expected);
    }
}

TEST_F(SortLog, StartFinishesASortCutOffAfterItsEntry) {
    using sstest::Dated;
    // Two bookings share 15.03. and two are deleted, so the finished sort must keep "erste" ahead
    // of "dritte" and drop the deleted records: five bookings become three.
    const Bytes old =
        sstest::FileOf({Dated("15.03.", "erste"), testsupport::DeletedBooking(), Dated("02.01."),
                        Dated("15.03.", "dritte"), testsupport::DeletedBooking()});
    WriteFile(old);
    ASSERT_EQ(CutOffAfterTheLog([] { testsupport::RunUntilEnd(bookings::SortBookings); }),
              platform::kCrashStatus);
    ASSERT_EQ(FileBytes(), old);

    platform::Close(store::BookingsFile);
    store::CloseChangeLog();
    store::ChangeLogStart start = store::StartChangeLog();
    EXPECT_EQ(start.code, 0);
    EXPECT_EQ(start.completed, store::kLogSort);
    EXPECT_EQ(FileBytes(), sstest::FileOf({Dated("02.01."), Dated("15.03.", "erste"),
                                           Dated("15.03.", "dritte")}));
}

}  // namespace
