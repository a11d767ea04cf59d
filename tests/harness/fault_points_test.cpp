// Every file operation of every write path, failed once, failed until the
// user has seen the ErrorBox twice, and cut off by a crash (also in the
// middle of a write): nothing acknowledged is lost, no file is corrupt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "harness/fixtures.h"
#include "harness/harness.h"
#include "store/change_log.h"

namespace harness {
namespace {

using platform::FileOp;

// The code a failure of each kind of operation most likely brings.
platform::IoResult CodeFor(FileOp op) {
    switch (op) {
        case FileOp::Write: return platform::kDiskFull;
        case FileOp::Sync: return platform::kDeviceWriteFault;
        case FileOp::Read: return 154;  // data error
        case FileOp::Seek: return 156;  // seek error
        case FileOp::Close:
        case FileOp::Size: return 162;  // general failure
        default: return platform::kAccessDenied;
    }
}

const char* const kDataFiles[] = {"FINORAK.STD", "FINORAK.B93"};

struct WritePath {
    std::string name;
    Files before;           // the directory before the path
    std::string keys;       // the path, from the main screen
    std::string ackScreen;  // shown once the write is acknowledged
    bool ackAfterKeys;      // only after the last key
    bool fromStart;         // the path is the start-up itself
    std::vector<Answer> moreAnswers = {};
    std::string ackAfterWriteBox = "Für Auswertungen";
    // A failure gives the action up (the user starts it again) instead of
    // trying the write again until it succeeds.
    bool givesUp = false;
    std::function<platform::IoResult()> action = {};  // a write without keys, after them
};

struct Figures {
    int failurePoints = 0, crashPoints = 0, tornPoints = 0, powerCuts = 0, lost = 0, corrupt = 0;
};

class FaultPoints : public ::testing::Test {
  public:
    // The directory after a start without faults; its files are the state
    // every other start-up begins from.
    static Files Started(const Files& files) {
        fs::path dir = FreshDirectory("start");
        WriteAll(dir, files);
        Outcome o = RunProgramIn(dir, Plan{});
        EXPECT_EQ(o.status, kKeysUsedUp);
        return ReadAll(dir);
    }

    // A start without faults in dir, as the user's next one.
    static void NextStart(const fs::path& dir, const std::string& what) {
        Outcome o = RunProgramIn(dir, Plan{});
        EXPECT_EQ(o.status, kKeysUsedUp) << what << ": the next start";
        EXPECT_TRUE(o.boxes.empty()) << what << ": the next start shows an ErrorBox";
    }

    // Whether the log recorded the path's write as done.
    static bool LogRecordedWrite(const Files& files, int entriesBefore) {
        store::LogCheck check = store::CheckLog(Bytes(files, "FINORAK.P93"));
        std::vector<bool> done = store::WritesDone(check);
        for (std::size_t n = 0; n < check.entries.size(); ++n) {
            const store::LogEntry& entry = check.entries[n];
            if (entry.sequence > entriesBefore &&
                (done[n] || entry.kind == store::kLogCompleted || entry.kind == store::kLogCreated))
                return true;
        }
        return false;
    }

    // Each data file is old or new, and new when the user saw the write done
    // or the log recorded it (after a start-up path: always new); the log
    // verifies; no file is left over.
    static void CheckFiles(const WritePath& path, const Files& after, const Files& now,
                           bool mustBeNew, const std::string& what, Figures& figures) {
        int entriesBefore = ReadLog(Bytes(path.before, "FINORAK.P93")).entries;
        bool recorded = LogRecordedWrite(now, entriesBefore);
        bool corrupt = false, lost = false;
        for (const char* name : kDataFiles) {
            std::string bytes = Bytes(now, name);
            bool isNew = bytes == Bytes(after, name), isOld = bytes == Bytes(path.before, name);
            if (path.fromStart) isOld = false;
            if (!isNew && !isOld) {
                corrupt = true;
                ADD_FAILURE() << what << ": " << name << " is neither old nor new (" << bytes.size()
                              << " bytes)";
            } else if (!isNew && (mustBeNew || recorded)) {
                lost = true;
                ADD_FAILURE() << what << ": " << name << " lost the write"
                              << (mustBeNew ? " the user saw done" : " the log recorded");
            } else if (isNew && !isOld && !recorded && !path.fromStart) {
                corrupt = true;
                ADD_FAILURE() << what << ": " << name << " holds a write the log does not";
            }
        }
        LogState log = ReadLog(Bytes(now, "FINORAK.P93"));
        if (!log.intact) {
            corrupt = true;
            ADD_FAILURE() << what << ": the log does not verify";
        }
        std::vector<std::string> names, expected;
        for (const auto& file : now) names.push_back(file.first);
        for (const auto& file : after) expected.push_back(file.first);
        if (names != expected) {
            corrupt = true;
            ADD_FAILURE() << what << ": files left: " << testing::PrintToString(names);
        }
        figures.lost += lost;
        figures.corrupt += corrupt;
    }

    // The path without a fault, counting its file operations.
    struct Reference {
        Plan counting;
        Outcome outcome;
        Files after;  // the directory it leaves
    };
    static Reference RunReference(const WritePath& path, const fs::path& dir) {
        WriteAll(dir, path.before);
        Reference reference;
        Plan& counting = reference.counting;
        counting.countOps = true;
        counting.keys = path.keys;
        counting.action = path.action;
        counting.countFromStart = path.fromStart;
        counting.ackScreen = path.ackScreen;
        counting.ackAfterKeys = path.ackAfterKeys;
        counting.ackAfterWriteBox = path.ackAfterWriteBox;
        counting.answers.insert(counting.answers.end(), path.moreAnswers.begin(),
                                path.moreAnswers.end());
        Outcome& o = reference.outcome;
        o = RunProgramIn(dir, counting);
        EXPECT_EQ(o.status, kKeysUsedUp) << path.name;
        EXPECT_TRUE(o.boxes.empty()) << path.name;
        EXPECT_GT(o.counted, 0) << path.name;
        EXPECT_TRUE(o.acknowledged) << path.name;
        reference.after = ReadAll(dir);
        auto data = [](const Files& files) {
            return Bytes(files, "FINORAK.STD") + Bytes(files, "FINORAK.B93");
        };
        EXPECT_NE(data(reference.after), data(path.before)) << path.name << " wrote nothing";
        return reference;
    }

    // Operation k (of kind op) failing once or until lifted: the user sees
    // the failure, each data file is old or new at once, and the write is
    // tried again (or the action started again) until it succeeds.
    static void FailAt(const WritePath& path, const Reference& reference, const fs::path& dir,
                       int k, FileOp op, bool persistent, Figures& figures) {
        std::string what = path.name + ": operation " + std::to_string(k) + " (" +
                           std::to_string(static_cast<int>(op)) + ") failing" +
                           (persistent ? " until lifted" : " once");
        const Files& after = reference.after;
        WriteAll(dir, path.before);
        Plan plan = reference.counting;
        plan.kind = Plan::Kind::Fault;
        plan.op = k;
        plan.code = CodeFor(op);
        plan.persistent = persistent;
        Outcome o = RunProgramIn(dir, plan);
        ++figures.failurePoints;
        EXPECT_TRUE(o.Ended()) << what << ": status " << o.status;
        // Only a failed close of a file that has done its work, or a refused
        // rename that the write in place made good, may pass unseen.
        bool madeGood = op == FileOp::Close || (op == FileOp::Rename && !persistent);
        if (!madeGood || !o.acknowledged) {
            EXPECT_FALSE(o.boxes.empty()) << what << ": no ErrorBox";
        }
        if (!o.boxes.empty()) {
            EXPECT_EQ(o.boxes[0], plan.code) << what;
        }
        bool acknowledged = o.acknowledged && (!path.givesUp || o.boxes.empty());
        // A failure (no crash) leaves each data file old or new at once,
        // before any start could mend it.
        Files now = ReadAll(dir);
        for (const char* name : kDataFiles) {
            std::string bytes = Bytes(now, name);
            bool oldOrNew =
                bytes == Bytes(after, name) ||
                (Has(now, name) == Has(path.before, name) && bytes == Bytes(path.before, name));
            if (!oldOrNew) ++figures.corrupt;
            EXPECT_TRUE(oldOrNew) << what << ": " << name << " right after the run";
        }
        NextStart(dir, what);
        CheckFiles(path, after, ReadAll(dir), acknowledged, what, figures);
        if (path.givesUp) {
            // The user starts the action again, and it succeeds.
            EXPECT_EQ(RunProgramIn(dir, reference.counting).status, kKeysUsedUp) << what;
            CheckFiles(path, after, ReadAll(dir), true, what + ", then again", figures);
            return;
        }
        // A failed write is tried again, and a lifted fault lets it succeed; a
        // start-up that cannot open its files ends, and the next one succeeds.
        bool writing = op == FileOp::Write || op == FileOp::Sync || op == FileOp::Rename;
        if (path.fromStart) {
            EXPECT_TRUE(o.acknowledged || o.status != kKeysUsedUp) << what;
        } else if (writing) {
            EXPECT_TRUE(o.acknowledged) << what << ": the retry did not succeed";
        }
    }

    // A crash at operation k; one in the middle of its write; a power cut
    // there, which also loses every write not yet synced. k one behind the
    // last operation is the crash after it.
    enum class Cut { Crash, Torn, Power };
    static void CutAt(const WritePath& path, const Reference& reference, const fs::path& dir, int k,
                      Cut cut, Figures& figures) {
        std::string what = path.name + (cut == Cut::Power ? ": power cut" : ": crash") +
                           " at operation " + std::to_string(k) +
                           (cut == Cut::Torn ? " in the middle of its write" : "");
        WriteAll(dir, path.before);
        Plan plan = reference.counting;
        plan.kind = Plan::Kind::Crash;
        plan.op = k;
        plan.torn = cut == Cut::Torn;
        plan.powerCut = cut == Cut::Power;
        Outcome o = RunProgramIn(dir, plan);
        ++(cut == Cut::Torn    ? figures.tornPoints
           : cut == Cut::Power ? figures.powerCuts
                               : figures.crashPoints);
        EXPECT_EQ(o.status, platform::kCrashStatus) << what;
        NextStart(dir, what);
        CheckFiles(path, reference.after, ReadAll(dir), o.acknowledged && o.boxes.empty(), what,
                   figures);
    }

    static Figures Enumerate(const WritePath& path) {
        Figures figures;
        fs::path dir = FreshDirectory(path.name);
        Reference reference = RunReference(path, dir);
        int counted = reference.outcome.counted;
        for (int k = 1; k <= counted; ++k) {
            FileOp op = reference.outcome.ops[static_cast<std::size_t>(k - 1)];
            for (bool persistent : {false, true})
                FailAt(path, reference, dir, k, op, persistent, figures);
            for (Cut cut : {Cut::Crash, Cut::Torn, Cut::Power})
                if (cut != Cut::Torn || op == FileOp::Write)
                    CutAt(path, reference, dir, k, cut, figures);
        }
        for (Cut cut : {Cut::Crash, Cut::Power})
            CutAt(path, reference, dir, counted + 1, cut, figures);
        std::printf(
            "%s: %d operations, %d failure points, %d crash points, %d torn writes, "
            "%d power cuts, %d lost, %d corrupt\n",
            path.name.c_str(), counted, figures.failurePoints, figures.crashPoints,
            figures.tornPoints, figures.powerCuts, figures.lost, figures.corrupt);
        return figures;
    }
};

// The books as a crash leaves them right after a new booking's log entry
// reached the disk: the next start has to finish the write from the log.
Files CutOffAfterTheLog(const Files& year) {
    fs::path dir = FreshDirectory("cut-off");
    WriteAll(dir, year);
    Plan counting;
    counting.countOps = true;
    counting.keys = NewBookingKeys();
    Outcome reference = RunProgramIn(dir, counting);
    auto sync = std::find(reference.ops.begin(), reference.ops.end(), FileOp::Sync);
    EXPECT_NE(sync, reference.ops.end());
    WriteAll(dir, year);
    Plan crash = counting;
    crash.kind = Plan::Kind::Crash;
    crash.op = static_cast<int>(sync - reference.ops.begin()) + 2;
    EXPECT_EQ(RunProgramIn(dir, crash).status, platform::kCrashStatus);
    Files cut = ReadAll(dir);
    EXPECT_EQ(Bytes(cut, "FINORAK.B93"), Bytes(year, "FINORAK.B93"));
    EXPECT_EQ(ReadLog(Bytes(cut, "FINORAK.P93")).lastKind, store::kLogNewBooking);
    return cut;
}

// The paths, from the main screen of a small year (or from an empty directory).
WritePath PathNamed(const std::string& name) {
    static const Files year = FaultPoints::Started(SmallYear());
    std::vector<WritePath> paths = {
        {"new booking", year, NewBookingKeys(), "B U C H U N G   5", false, false},
        {"changed booking", year, ChangeBookingKeys(2, "999"), "B U C H U N G   3", false, false},
        {"deleted booking", year, ChangeBookingKeys(3, "0"), "B U C H U N G   4", false, false},
        {"master data save",
         year,
         MasterSaveKeys(),
         "Für Auswertungen",
         true,
         false,
         {{"eingetragen werden (j=ja) ?", "j"}}},
        {"creation at start-up", {}, "", "Für Auswertungen", false, true},
        {"completion at start-up", CutOffAfterTheLog(year), "", "Für Auswertungen", false, true},
        {"sort",
         FaultPoints::Started(UnsortedYear()),
         SortKeys(),
         "Für Auswertungen",
         true,
         false,
         {},
         "",
         true},
        {"import batch", year, "", "", false, false, {}, "", true, StoreStatementBatch},
    };
    for (const WritePath& path : paths)
        if (path.name == name) return path;
    ADD_FAILURE() << "no path " << name;
    return {};
}

class EveryOperation : public FaultPoints, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryOperation, FailedOnceFailedUntilLiftedAndCrashedLosesNothing) {
    Figures f = Enumerate(PathNamed(GetParam()));
    EXPECT_EQ(f.lost, 0);
    EXPECT_EQ(f.corrupt, 0);
}

INSTANTIATE_TEST_SUITE_P(WritePaths, EveryOperation,
                         ::testing::Values("new booking", "changed booking", "deleted booking",
                                           "master data save", "creation at start-up",
                                           "completion at start-up", "sort", "import batch"),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             std::string name = param.param;
                             for (char& c : name)
                                 if (c == ' ' || c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace harness
