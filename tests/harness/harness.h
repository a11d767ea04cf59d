// Runs the whole program in a child process on a data directory, the way a
// user would: the start-up dialogs are answered from what the screen shows,
// then a path's keys are typed, with file faults or a crash planned at a
// counted file operation. Every ErrorBox is noted with its code and
// answered with Esc; so is the note that the change log cannot be written.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/files.h"

namespace harness {

namespace fs = std::filesystem;

// Keys typed whenever the screen shows a text and no keys are waiting.
struct Answer {
    std::string screen;  // UTF-8
    std::string keys;    // key script notation
    int times = 0;       // how often it may be given, 0: always
    int endStatus = 0;   // instead of keys, the program ends with this status
};
// The start-up dialogs for year 1993 in the current directory: missing files
// are created, an invalid master data file is kept.
std::vector<Answer> StartUpAnswers();

struct Plan {
    std::vector<Answer> answers = StartUpAnswers();
    std::string keys;  // typed once the answers have brought the main screen
    // Then, once, a write of the books' own without keys (as a companion
    // program makes it): acknowledged when it gives 0, its failure noted as
    // the ErrorBox its caller shows.
    std::function<platform::IoResult()> action;
    // Then, once, a change of the files from outside, as another program
    // makes it while this one holds them open.
    std::function<void()> outside;
    // Then each step from the idle main screen; whatever a step leaves open
    // (a report, a page, a form) is left with Esc, which changes nothing.
    std::vector<std::string> steps;
    // Before the steps: chunk n (from 0) of keys that are made only when the
    // ones before are typed, until a chunk is empty; a long run so holds only
    // the keys at hand. Every 1000th chunk notes the resident memory.
    std::function<std::string(int)> moreKeys;
    // Whether file operations are counted (always with a fault or crash);
    // they count from the program start, else from the first key of keys.
    bool countOps = false;
    bool countFromStart = false;
    enum class Kind { None, Fault, Crash } kind = Kind::None;
    int op = 0;  // the counted operation, from 1
    platform::IoResult code = 0;
    bool persistent = false;
    bool torn = false;
    bool powerCut = false;  // the crash also loses every write not yet synced
    // The write counts as acknowledged once the screen shows this text after
    // the first key (with ackAfterKeys: after the last key) of keys.
    std::string ackScreen;
    bool ackAfterKeys = false;
    // After an ErrorBox of a failed write (one that came once the path had
    // written anything), the write, tried again until it succeeds, counts as
    // acknowledged once this text shows.
    std::string ackAfterWriteBox;
    int liftAtBox = 2;  // the faults are lifted when this ErrorBox shows (from 1)
    int timeoutSeconds = 30;
    // The child waits until this file exists before it starts.
    fs::path startWhen;
    // Once the keys are used up, the program waits (holding whatever it has
    // open) until this file exists.
    fs::path holdUntil;
};

struct Outcome {
    int status = -1;                        // exit status, or the signal that killed it
    bool killed = false;                    // by a signal (the alarm of a hang among them)
    int counted = 0;                        // file operations counted
    std::vector<platform::FileOp> ops;      // their kinds, in order
    std::vector<platform::IoResult> boxes;  // the codes the ErrorBoxes showed
    std::vector<std::string> notes;         // the lines of those without a code (-1), UTF-8
    bool acknowledged = false;              // the ackScreen showed
    std::vector<int> answersGiven;          // how often each answer was given
    std::vector<long> residentKb;           // the resident memory at every 1000th chunk
    int stepsStarted = 0;
    int escapes = 0;  // Esc keys the steps needed
    bool Ended() const { return status >= 0 && !killed; }
};

// Runs the program with its current directory dir.
Outcome RunProgramIn(const fs::path& dir, const Plan& plan);
// The same in two steps, for programs that run at the same time.
struct Running {
    int pid = -1;
    int reports = -1;
};
Running StartProgramIn(const fs::path& dir, const Plan& plan);
Outcome FinishProgram(Running running);

// The exit status when the keys ran out while the program waited.
constexpr int kKeysUsedUp = 250;
// The exit status when a step could not be left with Esc.
constexpr int kStuck = 252;

// Whether the long runs are asked for (FINORAK_HARNESS_FULL set, as
// tools/harness-full.sh does); the tests take a sample otherwise.
bool FullRun();

// ---- files ----
using Files = std::vector<std::pair<std::string, std::string>>;  // name, bytes
// The files of a directory, sorted by name.
Files ReadAll(const fs::path& dir);
void WriteAll(const fs::path& dir, const Files& files);
std::string Bytes(const Files& files, const std::string& name);  // empty when missing
bool Has(const Files& files, const std::string& name);

// A fresh directory under the test's temporary folder.
fs::path FreshDirectory(const std::string& name);

// What a check of a change log's content finds.
struct LogState {
    bool intact = false;
    int entries = 0;
    std::string lastKind;
};
LogState ReadLog(const std::string& content);

}  // namespace harness
