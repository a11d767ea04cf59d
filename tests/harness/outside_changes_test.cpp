// The books changed from outside while the program holds them open (a sync
// client's replace, a restore of an older copy) or between two runs: nothing
// acknowledged is lost, nothing is written into a file that is no longer the
// books', and the user is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "harness/fixtures.h"
#include "harness/harness.h"
#include "store/change_log.h"
#include "support/bookings_file.h"
#include "support/test_support.h"

namespace harness {
namespace {

// The directory after a start without faults.
Files Started(const Files& files) {
    fs::path dir = FreshDirectory("outside-start");
    WriteAll(dir, files);
    EXPECT_EQ(RunProgramIn(dir, Plan{}).status, kKeysUsedUp);
    return ReadAll(dir);
}

// The bookings file after the new booking typed into these books.
std::string WithNewBooking(const Files& books) {
    fs::path dir = FreshDirectory("outside-reference");
    WriteAll(dir, books);
    Plan plan;
    plan.keys = NewBookingKeys();
    EXPECT_EQ(RunProgramIn(dir, plan).status, kKeysUsedUp);
    return Bytes(ReadAll(dir), "FINORAK.B93");
}

bool Noted(const Outcome& o, const std::string& text) {
    return std::any_of(o.notes.begin(), o.notes.end(), [&](const std::string& note) {
        return note.find(text) != std::string::npos;
    });
}

// The booking form is open when the bookings file changes; the booking
// typed then is refused with a message, the books are read again, and the
// user enters it again: it is stored once, in the file at the path.
TEST(OutsideChanges, ABookingIntoAFileChangedUnderTheFormIsRefusedAndEnteredAgain) {
    const Files year = Started(SmallYear());
    const Files older = Started(SmallYear(2));
    const struct {
        const char* change;
        std::function<void()> make;
        Files books;  // what the books are after the change
    } cases[] = {
        {"replaced by rename",
         [] {
             fs::copy_file("FINORAK.B93", "n");
             fs::rename("n", "FINORAK.B93");
         },
         year},
        {"a shorter copy written in place",
         [older] { testsupport::WriteFile("FINORAK.B93", Bytes(older, "FINORAK.B93")); }, older},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        fs::path dir = FreshDirectory("outside");
        WriteAll(dir, year);
        Plan plan;
        plan.keys = OpenNewBookingKeys();
        plan.outside = c.make;
        plan.moreKeys = [](int chunk) {
            // The menu bar stands on the bookings now: their hot letter opens them.
            return chunk == 0   ? NewBookingFieldKeys()
                   : chunk == 1 ? "B{Enter}{Space}" + NewBookingFieldKeys() + "{Esc}"
                                : "";
        };
        Outcome o = RunProgramIn(dir, plan);
        EXPECT_EQ(o.status, kKeysUsedUp);
        EXPECT_TRUE(Noted(o, "FINORAK.B93 wurde von außen geändert! Nicht gespeichert."));
        Files now = ReadAll(dir);
        std::string expected = WithNewBooking(c.books);
        EXPECT_EQ(Bytes(now, "FINORAK.B93"), expected);
        // No record of zero bytes, no booking in a file that is gone.
        EXPECT_EQ(Bytes(now, "FINORAK.B93").find(std::string(72, '\0')), std::string::npos);
        EXPECT_TRUE(ReadLog(Bytes(now, "FINORAK.P93")).intact);
        Outcome next = RunProgramIn(dir, Plan{});
        EXPECT_TRUE(next.boxes.empty());
        EXPECT_EQ(Bytes(ReadAll(dir), "FINORAK.B93"), expected);
    }
}

// A crash right after a new booking's log entry, then the bookings file
// edited from outside: the start does not write the logged booking over
// the edit, and says that the log and the file disagree.
TEST(OutsideChanges, TheStartCompletesNoWriteOverAnOutsideEdit) {
    const Files year = Started(SmallYear());
    fs::path dir = FreshDirectory("outside-completion");
    WriteAll(dir, year);
    Plan counting;
    counting.countOps = true;
    counting.keys = NewBookingKeys();
    Outcome reference = RunProgramIn(dir, counting);
    auto sync = std::find(reference.ops.begin(), reference.ops.end(), platform::FileOp::Sync);
    ASSERT_NE(sync, reference.ops.end());
    WriteAll(dir, year);
    Plan crash = counting;
    crash.kind = Plan::Kind::Crash;
    crash.op = static_cast<int>(sync - reference.ops.begin()) + 2;
    ASSERT_EQ(RunProgramIn(dir, crash).status, platform::kCrashStatus);
    ASSERT_EQ(ReadLog(Bytes(ReadAll(dir), "FINORAK.P93")).lastKind, store::kLogNewBooking);

    std::string edited = Bytes(year, "FINORAK.B93") +
                         testsupport::BytesOf(testsupport::BookingOf(
                             {"X1", "E", "01.07.", "77", "14", "7", "1", "von aussen"}));
    testsupport::WriteFile(dir / "FINORAK.B93", edited);
    Plan start;
    start.answers.insert(start.answers.begin(), {"stimmen nicht überein!", "{Space}", 1});
    Outcome o = RunProgramIn(dir, start);
    EXPECT_EQ(o.status, kKeysUsedUp);
    ASSERT_FALSE(o.answersGiven.empty());
    EXPECT_EQ(o.answersGiven[0], 1) << "no word that the log and the file disagree";
    Files now = ReadAll(dir);
    EXPECT_EQ(Bytes(now, "FINORAK.B93"), edited);
    store::LogCheck check = store::CheckLog(Bytes(now, "FINORAK.P93"));
    EXPECT_TRUE(check.intact);
    EXPECT_EQ(check.last.kind, store::kLogNewBooking);
}

}  // namespace
}  // namespace harness
