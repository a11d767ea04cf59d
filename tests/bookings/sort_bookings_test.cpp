#include "bookings/sort_bookings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/files.h"
#include "platform/terminal/script_backend.h"
#include "search_sort_fixture.h"
#include "store/data_state.h"
#include "store/records.h"
#include "support/test_support.h"
#include "ui/windows.h"

namespace {

using sstest::Bytes;
using sstest::Dated;
using sstest::FileOf;
using testsupport::Row;

const sstest::Entry kBlank = testsupport::DeletedBooking();

// The error window, below the sort window once the sort has begun.
std::string ErrorScreen(std::string_view message, bool sortWindow = true) {
    std::vector<std::pair<int, std::string>> rows = sstest::ErrorWindowRows(message);
    if (sortWindow)
        rows.insert(rows.end(), {{10, "                         ╔═══════════════════════════╗"},
                                 {11, "                         ║   S O R T I E R U N G     ║"},
                                 {12, "                         ║                           ║"},
                                 {13, "                         ║ B i t t e   w a r t e n ! ║"},
                                 {14, "                         ║                           ║"},
                                 {15, "                         ╚═══════════════════════════╝"}});
    return sstest::Screen(rows);
}

class SortBookings : public sstest::SearchSortTest {};

TEST(SortKey, DayPlusHundredTimesMonthAndBlankLast) {
    struct Case {
        const char* date;
        int key;
    } cases[] = {{"01.01.", 101},  {"31.12.", 1231}, {"      ", 9999}, {"", 9999},
                 {"00.00.", 9999}, {"15.xx.", 15},   {"xx.03.", 300},  {"1.3.", 9999}};
    for (const Case& c : cases) EXPECT_EQ(bookings::SortKey(c.date), c.key) << c.date;
}

TEST_F(SortBookings, StableDateOrderReplacesTheFile) {
    std::vector<sstest::Entry> b = {Dated("15.03.", "erste"), Dated("02.01."),
                                    Dated("15.03.", "dritte"), Dated("31.12."), Dated("01.01.")};
    Bytes file = FileOf(b);
    file.insert(file.end(), {1, 2, 3, 4, 5});  // a partial record holds no booking
    WriteFile(file);
    EXPECT_EQ(Run("", bookings::SortBookings), -1);
    EXPECT_EQ(FileBytes(), FileOf({b[4], b[1], b[0], b[2], b[3]}));
    EXPECT_EQ(store::BookingCount, 5);
    EXPECT_EQ(ui::WindowStack.level, 0);
    EXPECT_EQ(platform::ScreenText(), std::string(25, '\n'));
    EXPECT_TRUE(OtherFiles().empty());
    // The open file is the new one.
    store::BookingRecord first{};
    ASSERT_EQ(platform::Seek(store::BookingsFile, 1), 0);
    ASSERT_EQ(platform::ReadRecord(store::BookingsFile, &first), 0);
    EXPECT_EQ(Bytes(first.bytes, first.bytes + 72), bktest::RecordOf(b[4]));
}

TEST_F(SortBookings, BlankBookingsAreCutOffTheEnd) {
    struct Case {
        std::vector<sstest::Entry> before, after;
    } cases[] = {
        {{Dated("05.05."), kBlank, Dated("01.02."), Dated("03.03."), kBlank, Dated("04.01.")},
         {Dated("04.01."), Dated("01.02."), Dated("03.03."), Dated("05.05.")}},
        {{kBlank, kBlank, kBlank}, {}},
        // The cut-off goes by the amount: a dated booking without one is cut too.
        {{Dated("01.01."), Dated("02.02.", "ohne", "")}, {Dated("01.01.")}},
        // A booking without a date but with an amount stays, behind all dated ones.
        {{Dated("", "undatiert"), kBlank, Dated("09.09.")},
         {Dated("09.09."), Dated("", "undatiert")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.size());
        UseBookings(c.before);
        EXPECT_EQ(Run("", bookings::SortBookings), -1);
        EXPECT_EQ(FileBytes(), FileOf(c.after));
        EXPECT_EQ(store::BookingCount, static_cast<std::int16_t>(c.after.size()));
    }
}

TEST_F(SortBookings, SortedFileIsNotWritten) {
    Bytes file = FileOf({Dated("01.01."), Dated("01.01."), Dated("02.01."), Dated("31.12.")});
    file.push_back(7);  // nothing to cut but this
    WriteFile(file);
    // An hour back, so that any write would show in the time.
    ASSERT_EQ(system(("touch -d '-1 hour' " + FilePath().string()).c_str()), 0);
    struct stat before {
    }, after{};
    ASSERT_EQ(stat(FilePath().c_str(), &before), 0);
    EXPECT_EQ(Run("", bookings::SortBookings), -1);
    ASSERT_EQ(stat(FilePath().c_str(), &after), 0);
    EXPECT_EQ(FileBytes(), file);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(store::BookingCount, 4);
    EXPECT_TRUE(OtherFiles().empty());
}

// Every step until the new file has replaced the old one: the old file stays
// byte for byte, the new one is gone, and the ErrorBox names the code.
TEST_F(SortBookings, FailureBeforeTheReplaceKeepsTheOldFile) {
    struct Case {
        platform::FileOp op;
        std::int16_t code;
        const char* message;
    } cases[] = {
        {platform::FileOp::Open, 2, " >>>  Achtung: Die Datei wurde nicht gefunden!  <<<"},
        {platform::FileOp::Size, 5, " >>>   F E H L E R   5   <<<"},
        {platform::FileOp::Read, 100, " >>>  Achtung: Leseversuch hinter dem Dateiende  <<<"},
        {platform::FileOp::Create, 5, " >>>   F E H L E R   5   <<<"},
        {platform::FileOp::Write, 101,
         " >>>  Achtung: Die Diskette oder Festplatte ist voll!  <<<"},
        {platform::FileOp::Sync, 160, " >>>  Schreibfehler beim Zugriff auf ein Gerät  <<<"},
        {platform::FileOp::Close, 160, " >>>  Schreibfehler beim Zugriff auf ein Gerät  <<<"},
        {platform::FileOp::Rename, 5, " >>>   F E H L E R   5   <<<"},
    };
    const Bytes file = FileOf({Dated("02.02."), kBlank, Dated("01.01.")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        WriteFile(file);
        platform::InjectFileFault(c.op, c.code, "FINORAK.B93");
        EXPECT_EQ(Run("", bookings::SortBookings), platform::kScriptExhaustedStatus);
        EXPECT_EQ(platform::ScreenText(), ErrorScreen(c.message, c.op != platform::FileOp::Open));
        EXPECT_EQ(FileBytes(), file);
        EXPECT_EQ(store::BookingCount, 3);
        EXPECT_TRUE(OtherFiles().empty());
        ResetScreen();
        // Esc closes the box and the sort returns to the menu.
        platform::InjectFileFault(c.op, c.code, "FINORAK.B93");
        EXPECT_EQ(Run("{Esc}", bookings::SortBookings), -1);
        EXPECT_EQ(FileBytes(), file);
        EXPECT_EQ(ui::WindowStack.level, 0);
    }
}

}  // namespace

namespace {

// A folder that takes no new file: the sort does not overwrite the file in
// place, where a stop halfway would leave neither order.
TEST_F(SortBookings, FolderWithoutNewFilesKeepsTheOldFile) {
    const Bytes file = FileOf({Dated("02.02."), Dated("01.01.")});
    WriteFile(file);
    const std::string folder = dir.path().string();
    // Root may write everywhere, but not into an immutable folder.
    if (system(("chattr +i " + folder + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "chattr +i is not available here";
    int status = Run("", bookings::SortBookings);
    Bytes after = FileBytes();
    std::string screen = platform::ScreenText();
    EXPECT_EQ(system(("chattr -i " + folder).c_str()), 0);
    EXPECT_EQ(status, platform::kScriptExhaustedStatus);
    EXPECT_EQ(screen, ErrorScreen(" >>>   F E H L E R   5   <<<"));
    EXPECT_EQ(after, file);
    EXPECT_EQ(store::BookingCount, 2);
}

TEST_F(SortBookings, FailedDirectorySyncAfterTheReplaceKeepsTheNewOrder) {
    UseBookings({Dated("02.02."), kBlank, Dated("01.01.")});
    // The change log's new file and its entry are synced first; then the new
    // bookings file, and the fourth sync is the folder's own, after the rename.
    platform::InjectFileFault(platform::FileOp::Sync, 160, dir.path().string(), 3);
    EXPECT_EQ(Run("", bookings::SortBookings), platform::kScriptExhaustedStatus);
    EXPECT_EQ(platform::ScreenText(),
              ErrorScreen(" >>>  Schreibfehler beim Zugriff auf ein Gerät  <<<"));
    EXPECT_EQ(FileBytes(), FileOf({Dated("01.01."), Dated("02.02.")}));
    EXPECT_EQ(store::BookingCount, 2);
    EXPECT_GE(store::BookingsFile.fd, 0);
}

TEST_F(SortBookings, NewFileThatCannotBeOpenedEndsTheProgram) {
    UseBookings({Dated("02.02."), Dated("01.01.")});
    // The first open is the one before the sort, the second the one after it.
    platform::InjectFileFault(platform::FileOp::Open, 5, "FINORAK.B93", 1);
    EXPECT_EQ(Run("{Esc}", bookings::SortBookings), 5);
    EXPECT_EQ(FileBytes(), FileOf({Dated("01.01."), Dated("02.02.")}));
}

TEST_F(SortBookings, OverlongFileIsNotTouched) {
    // One record more than a bookings file can hold; sorted it would shrink.
    std::vector<sstest::Entry> entries(32768, Dated("05.05."));
    entries[0] = Dated("06.06.");
    entries.back() = kBlank;
    const Bytes file = FileOf(entries);
    WriteFile(file);
    store::BookingCount = store::kMaxBookings;  // as start-up counts such a file
    EXPECT_EQ(Run("", bookings::SortBookings), platform::kScriptExhaustedStatus);
    EXPECT_EQ(
        platform::ScreenText(),
        ErrorScreen(" >>>  Achtung: Mehr als 32767 Buchungen in der Datei! Nicht sortiert!  <<<"));
    EXPECT_EQ(Run("{Esc}", bookings::SortBookings), -1);
    EXPECT_EQ(FileBytes(), file);
    EXPECT_EQ(store::BookingCount, 32767);
    EXPECT_TRUE(OtherFiles().empty());
}

// A kill at any moment of the sort leaves the old file or the sorted one,
// every booking in it exactly once.
TEST_F(SortBookings, KilledSortLeavesTheOldOrTheNewFile) {
    std::vector<sstest::Entry> entries;
    for (int n = 0; n < 20000; ++n) {
        std::string date = std::to_string(10 + n % 18) + "." + std::to_string(10 + n % 3) + ".";
        entries.push_back(Dated(date, "Nr " + std::to_string(n)));
    }
    std::vector<sstest::Entry> sorted = entries;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return bookings::SortKey(a.date) < bookings::SortKey(b.date);
    });
    const Bytes oldFile = FileOf(entries), newFile = FileOf(sorted);
    auto startSort = [] {
        pid_t child = fork();
        if (child == 0) {
            testsupport::RunUntilEnd(bookings::SortBookings);
            _exit(0);
        }
        return child;
    };
    int status = 0;
    // The kills spread over the time one whole sort takes on this machine.
    WriteFile(oldFile);
    auto start = std::chrono::steady_clock::now();
    pid_t child = startSort();
    ASSERT_GT(child, 0);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    ASSERT_EQ(FileBytes(), newFile);
    std::mt19937 random(20251231);
    std::uniform_int_distribution<long> spread(0, whole.count() * 3 / 2);
    int oldSeen = 0, newSeen = 0;
    for (int run = 0; run < 40; ++run) {
        WriteFile(oldFile);
        child = startSort();
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(spread(random)));
        kill(child, SIGKILL);
        ASSERT_EQ(waitpid(child, &status, 0), child);
        Bytes after = FileBytes();
        ASSERT_TRUE(after == oldFile || after == newFile) << "run " << run;
        (after == oldFile ? oldSeen : newSeen)++;
        platform::Close(store::BookingsFile);
        for (const std::string& name : OtherFiles()) std::filesystem::remove(dir.path() / name);
    }
    // Both outcomes occurred, so the kills fell before and after the replace.
    EXPECT_GT(oldSeen, 0);
    EXPECT_GT(newSeen, 0);
}

}  // namespace
