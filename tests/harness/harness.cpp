/*
 * Runs the program in a forked child inside a directory of files and turns what happened into an
 * Outcome. StartProgramIn forks and returns the child's pid with the read end of a pipe; the child
 * installs HarnessBackend, which picks each key by looking at the screen and reports events as
 * tagged lines. FinishProgram reads those lines until the pipe closes and then collects the exit
 * status, so each started program needs one call of it. The remaining functions write, read and
 * compare the directories around a run.
 */
#include "harness/harness.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "frame/program.h"
#include "platform/cp437.h"
#include "platform/system.h"
#include "platform/terminal/backend.h"
#include "platform/terminal/script_backend.h"
#include "platform/terminal/video.h"
#include "store/change_log.h"
#include "store/error_box.h"
#include "support/null_backend.h"
#include "support/test_support.h"

namespace harness {

namespace {

// The child's reports reach the parent through this descriptor, one line
// each, written at once, so that a crash loses none of them.
int reportFd = -1;

// The first word of a line is its tag, which FinishProgram sorts by; a tag it does not know, such
// as E, becomes a test failure. A line must hold no line break of its own.
void Report(const std::string& line) {
    std::string text = line + "\n";
    (void)!write(reportFd, text.data(), text.size());
}

std::string ScreenRowBytes(int row) {
    std::string bytes;
    for (int c = 0; c < 80; ++c) bytes += static_cast<char>(platform::VideoMemory[row][c].ch);
    return bytes;
}

// Looks at one row at a time, so a text that continues on the next row is not found. The argument
// must be CP437, as the video memory is.
bool ScreenHas(const std::string& cp437) {
    for (int row = 0; row < 25; ++row)
        if (ScreenRowBytes(row).find(cp437) != std::string::npos) return true;
    return false;
}

long ResidentKb() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    // The second number of statm counts pages: with pages of 4096 bytes, 500 of them give 2000 kB.
    // An unreadable file gives 0.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The main screen with nothing open over it: the desktop's second row whole.
bool MainScreenIdle() {
    std::string row = ScreenRowBytes(1);
    static const std::string status = platform::Utf8ToCp437("Für Auswertungen:");
    // 0xB0 is the light shade character of the desktop. A window or menu covering a single cell of
    // this row is enough to make the screen count as busy.
    return row == std::string(80, '\xB0') && ScreenHas(status);
}

// The code of the ErrorBox on the screen, 0 when none shows, -1 for a
// message of no code (then line holds it).
platform::IoResult ShownErrorBox(std::string& line) {
    static const std::string prompt = platform::Utf8ToCp437("Bitte auf die ESC(EingLsch)-Taste");
    int promptRow = -1;
    // The search starts at row 1 because the message is read from the row above the prompt.
    for (int row = 1; row < 25 && promptRow < 0; ++row)
        if (ScreenRowBytes(row).find(prompt) != std::string::npos) promptRow = row;
    if (promptRow < 1) return 0;
    std::string message = ScreenRowBytes(promptRow - 1);
    // Codes are tried upwards, so the lowest one whose message appears in the row is returned.
    for (int code = 1; code < 1000; ++code)
        if (message.find(store::ErrorMessage(static_cast<std::int16_t>(code))) != std::string::npos)
            return static_cast<platform::IoResult>(code);
    line = platform::Cp437ToUtf8(message);
    return -1;
}

// The code of the note that the change log cannot be written (the books stay
// open without it), 0 when none shows.
platform::IoResult ShownLogNote() {
    static const std::string note = platform::Utf8ToCp437("nicht zu schreiben (Fehler ");
    for (int row = 0; row < 25; ++row) {
        std::string bytes = ScreenRowBytes(row);
        std::size_t at = bytes.find(note);
        // atoi stops at the first character that is no digit, so "(Fehler 5)" gives 5.
        if (at != std::string::npos)
            return static_cast<platform::IoResult>(std::atoi(bytes.c_str() + at + note.size()));
    }
    return 0;
}

std::vector<platform::ScriptItem> Parse(const std::string& keys) {
    std::vector<platform::ScriptItem> items;
    std::string error;
    if (!platform::ParseKeyScript(keys, items, error)) {
        Report("E bad script: " + error);
        // A script that does not parse ends the child with status 3 and without the N line of
        // operation counts.
        _exit(3);
    }
    return items;
}

// Plays the user in the child. Each wait for input first deals with an error box, then notes a log
// warning, refills the empty queue from the plan and finally hands out one key. Because the screen
// is read again at every wait, answers and Esc keys follow what the program really shows.
class HarnessBackend : public testsupport::NullBackend {
  public:
    explicit HarnessBackend(const Plan& plan) : plan_(plan), given_(plan.answers.size(), 0) {
        // Arming here counts file operations from before the program starts; otherwise Refill arms
        // when the plan's own keys begin, leaving out the start-up questions.
        if (plan_.countFromStart) Arm();
    }

    bool NextEvent(platform::InputEvent& event, int timeoutMs) override {
        // A wait of zero is only a poll. It gets nothing, so keys are used up only where the
        // program really waits.
        if (timeoutMs == 0) return false;
        std::string line;
        // The box comes before the queue: it is answered with Esc (27), and the plan's keys stay
        // untouched for what follows.
        if (platform::IoResult code = ShownErrorBox(line); code != 0) {
            Report("B " + std::to_string(code));
            if (code < 0) Report("T " + line);
            if (WriteCounted()) writeFailed_ = true;
            // Boxes are numbered from 1, so a liftAtBox of 2 clears the faults at the second box
            // and 0 never does.
            if (++boxes_ == plan_.liftAtBox) platform::ClearFileFaults();
            event = {};
            event.key.ch = 27;
            return true;
        }
        platform::IoResult noted = ShownLogNote();
        if (noted != 0 && !noteShown_) Report("B " + std::to_string(noted));
        // Remembering the last state reports the note once for each appearance, not at every key
        // while it stays on the screen.
        noteShown_ = noted != 0;
        if (queue_.empty()) Refill();
        // Stands after Refill, so that an empty queue means no keys are left at all, while the
        // screen still shows the result of the last key given.
        NoteAcknowledgement();
        if (queue_.empty()) {
            // With nothing left to type, the first 99 timed waits return empty to let the program
            // go on; the 100th, or a wait without limit, ends the run.
            if (timeoutMs > 0 && ++emptyWaits_ < 100) return false;
            // A crash planned behind the path's last operation comes at its end.
            if (plan_.kind == Plan::Kind::Crash) platform::CrashAtOnce();
            platform::EndProgram(kKeysUsedUp);
        }
        event = queue_.front().event;
        queue_.erase(queue_.begin());
        return true;
    }

  private:
    // Esc does not leave what the step opened: the screen goes to the parent.
    [[noreturn]] void Stuck() {
        // nextStep_ was already advanced when the step began, so it is the step's number counted
        // from 1.
        Report("E step " + std::to_string(nextStep_) + " does not end with Esc:");
        std::istringstream rows(platform::ScreenText());
        for (std::string row; std::getline(rows, row);) Report("E " + row);
        platform::EndProgram(kStuck);
        // Keeps the promise of noreturn should EndProgram come back.
        _exit(kStuck);
    }
    static bool WriteCounted() {
        platform::FileOp op;
        for (int k = 1; platform::CountedFileOp(k, op); ++k)
            if (op == platform::FileOp::Write) return true;
        return false;
    }
    // Reports at most once, and not before the plan's keys have begun, so start-up screens cannot
    // count. The checks for empty texts are needed because an empty text would be found on any
    // screen.
    void NoteAcknowledgement() {
        if (acknowledged_ || !planStarted_) return;
        bool shown = !plan_.ackScreen.empty() && (!plan_.ackAfterKeys || queue_.empty()) &&
                     ScreenHas(platform::Utf8ToCp437(plan_.ackScreen));
        shown = shown || (writeFailed_ && !plan_.ackAfterWriteBox.empty() &&
                          ScreenHas(platform::Utf8ToCp437(plan_.ackAfterWriteBox)));
        if (!shown) return;
        acknowledged_ = true;
        Report("A");
    }
    void Arm() {
        if (!plan_.countOps && plan_.kind == Plan::Kind::None) return;
        platform::StartCountingFileOps();
        if (plan_.kind == Plan::Kind::Fault)
            platform::InjectFaultAtOp(plan_.op, plan_.code, plan_.persistent);
        if (plan_.kind == Plan::Kind::Crash)
            platform::InjectCrashAtOp(plan_.op, plan_.torn, plan_.powerCut);
    }
    // Tries the sources in a fixed order: answers to questions on the screen, the plan's keys,
    // outside, action, moreKeys, then the steps. A source that leaves the queue empty lets the
    // next one have its turn in the same call.
    void Refill() {
        for (std::size_t i = 0; i < plan_.answers.size(); ++i) {
            const Answer& answer = plan_.answers[i];
            // A times of 0 sets no limit. The first fitting answer wins, so the order of the list
            // matters.
            if (answer.times > 0 && given_[i] >= answer.times) continue;
            if (!ScreenHas(platform::Utf8ToCp437(answer.screen))) continue;
            ++given_[i];
            Report("G " + std::to_string(i));
            if (answer.endStatus != 0)
                platform::EndProgram(static_cast<std::int16_t>(answer.endStatus));
            queue_ = Parse(answer.keys);
            return;
        }
        if (!planStarted_) {
            planStarted_ = true;
            queue_ = Parse(plan_.keys);
            if (!plan_.countFromStart) Arm();
        }
        if (queue_.empty() && plan_.outside && !outsideDone_) {
            outsideDone_ = true;
            // Both outside and action run in the child: what they change in memory never reaches
            // the test, only files and reports do.
            plan_.outside();
        }
        if (queue_.empty() && plan_.action && !actionDone_) {
            actionDone_ = true;
            platform::IoResult code = plan_.action();
            if (code != 0) Report("B " + std::to_string(code));
            // An action that returns 0 counts as acknowledged without any text on the screen.
            if (code == 0 && !acknowledged_) {
                acknowledged_ = true;
                Report("A");
            }
        }
        if (queue_.empty() && planStarted_ && plan_.moreKeys && !moreDone_) {
            // Samples fall at chunks 0, 1000, 2000 and so on, so a run of 25 chunks yields just
            // one.
            if (chunk_ % 1000 == 0) Report("M " + std::to_string(ResidentKb()));
            std::string keys = plan_.moreKeys(chunk_++);
            moreDone_ = keys.empty();
            if (!moreDone_) {
                queue_ = Parse(keys);
                return;
            }
        }
        if (queue_.empty() && planStarted_ && nextStep_ < plan_.steps.size()) {
            // A step may start only from the idle main screen. Until then one Esc is given per
            // refill, and the screen is checked anew after each.
            if (MainScreenIdle()) {
                escapes_ = 0;
                queue_ = Parse(plan_.steps[nextStep_++]);
                Report("S");
            } else if (++escapes_ > kMostEscapes) {
                Stuck();
            } else {
                queue_ = Parse("{Esc}");
                Report("X");
            }
            return;
        }
        // After the last step the same Esc keys close what it left open. The count is not reset,
        // so they share that step's limit.
        if (queue_.empty() && planStarted_ && !plan_.steps.empty() && !MainScreenIdle()) {
            if (++escapes_ > kMostEscapes) Stuck();
            queue_ = Parse("{Esc}");
            Report("X");
            return;
        }
        if (queue_.empty() && !plan_.holdUntil.empty())
            while (!fs::exists(plan_.holdUntil)) usleep(2000);
    }

    static constexpr int kMostEscapes = 5000;
    Plan plan_;
    std::vector<platform::ScriptItem> queue_;
    std::size_t nextStep_ = 0;
    int chunk_ = 0;
    bool moreDone_ = false;
    int escapes_ = 0;
    bool planStarted_ = false;
    bool actionDone_ = false;
    bool outsideDone_ = false;
    bool acknowledged_ = false;
    bool writeFailed_ = false;
    bool noteShown_ = false;
    std::vector<int> given_;  // how often each answer was given
    int boxes_ = 0;
    int emptyWaits_ = 0;
};

// Writes the number of operations and then the kind of each. A child killed by a signal does not
// get here, so its outcome has no counts.
void ReportCountsAndEnd(int status) {
    std::string line = "N " + std::to_string(platform::CountedFileOps());
    platform::FileOp op;
    for (int k = 1; platform::CountedFileOp(k, op); ++k)
        line += " " + std::to_string(static_cast<int>(op));
    Report(line);
    _exit(status);
}

[[noreturn]] void RunChild(const fs::path& dir, const Plan& plan) {
    // SIGALRM kills a child that hangs, which the parent sees as killed with that signal as
    // status.
    alarm(static_cast<unsigned>(plan.timeoutSeconds));
    if (chdir(dir.c_str()) != 0) _exit(4);
    // A fixed day keeps the results independent of the date of the test run.
    platform::SetToday({1993, 6, 15});
    platform::SetProcessEnd(ReportCountsAndEnd);
    platform::InstallBackend(std::make_unique<HarnessBackend>(plan));
    frame::RunProgram();
    ReportCountsAndEnd(0);
    _exit(0);
}

}  // namespace

// Only the variable's presence counts: set to 0 or to nothing, it still selects the full run.
bool FullRun() { return std::getenv("FINORAK_HARNESS_FULL") != nullptr; }

std::vector<Answer> StartUpAnswers() {
    return {{"Kalenderjahr ?", "1993{Enter}"},
            {"Laufwerk (ggf. mit Pfad):", "{Enter}"},
            {"Neu anlegen (J/N)?", "j"},
            {"Datei löschen (J/N)?", "n"},
            {"Taste ...", "{Space}"}};
}

Running StartProgramIn(const fs::path& dir, const Plan& plan) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    // Output still buffered at the fork would be copied into the child and could appear twice.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        reportFd = pipeFds[1];
        if (!plan.startWhen.empty())
            while (!fs::exists(plan.startWhen)) usleep(1000);
        RunChild(dir, plan);
    }
    // Without this the parent would hold a write end itself, and the read loop in FinishProgram
    // would never see the end.
    close(pipeFds[1]);
    return {pid, pipeFds[0]};
}

Outcome RunProgramIn(const fs::path& dir, const Plan& plan) {
    return FinishProgram(StartProgramIn(dir, plan));
}

Outcome FinishProgram(Running running) {
    std::string text;
    char buffer[4096];
    // The pipe is emptied before waitpid; the other way round, a child blocked on a full pipe and
    // the waiting parent would hold each other up.
    for (ssize_t got; (got = read(running.reports, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    close(running.reports);
    int status = 0;
    waitpid(running.pid, &status, 0);
    Outcome outcome;
    outcome.killed = !WIFEXITED(status);
    outcome.status = outcome.killed ? WTERMSIG(status) : WEXITSTATUS(status);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string tag;
        fields >> tag;
        if (tag == "B") {
            int code = 0;
            fields >> code;
            outcome.boxes.push_back(static_cast<platform::IoResult>(code));
        } else if (tag == "T") {
            std::string rest;
            // The blank behind the tag stays in the note, so each note begins with one.
            std::getline(fields, rest);
            outcome.notes.push_back(rest);
        } else if (tag == "A") {
            outcome.acknowledged = true;
        } else if (tag == "G") {
            std::size_t i = 0;
            fields >> i;
            // The list grows only to the highest answer given: a lone "G 2" leaves 0, 0, 1. An
            // index past its end means never given.
            if (outcome.answersGiven.size() <= i) outcome.answersGiven.resize(i + 1);
            ++outcome.answersGiven[i];
        } else if (tag == "M") {
            long kb = 0;
            fields >> kb;
            outcome.residentKb.push_back(kb);
        } else if (tag == "S") {
            ++outcome.stepsStarted;
        } else if (tag == "X") {
            ++outcome.escapes;
        } else if (tag == "N") {
            fields >> outcome.counted;
            for (int op; fields >> op;) outcome.ops.push_back(static_cast<platform::FileOp>(op));
        } else {
            ADD_FAILURE() << "child: " << line;
        }
    }
    return outcome;
}

Files ReadAll(const fs::path& dir) {
    Files files;
    for (const auto& entry : fs::directory_iterator(dir))
        files.emplace_back(entry.path().filename().string(), testsupport::ReadFile(entry.path()));
    // Directory order is unspecified; sorting makes two readings of equal directories equal.
    std::sort(files.begin(), files.end());
    return files;
}

void WriteAll(const fs::path& dir, const Files& files) {
    // Whatever the directory held before is deleted, so afterwards it contains just these files.
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& [name, bytes] : files) testsupport::WriteFile(dir / name, bytes);
}

// A missing file and an empty one both give an empty string; Has tells them apart.
std::string Bytes(const Files& files, const std::string& name) {
    for (const auto& [each, bytes] : files)
        if (each == name) return bytes;
    return {};
}

bool Has(const Files& files, const std::string& name) {
    return std::any_of(files.begin(), files.end(), [&](const auto& f) { return f.first == name; });
}

namespace {

// The folder of this test process's directories, removed when it ends (the
// children end with _exit and leave it alone).
struct HarnessFolder {
    // The process id keeps test processes running side by side out of each other's folders.
    fs::path path = fs::temp_directory_path() / ("finorak-harness-" + std::to_string(getpid()));
    ~HarnessFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

}  // namespace

// Asking for the same name again empties that directory, so directories needed together must have
// different names.
fs::path FreshDirectory(const std::string& name) {
    static HarnessFolder folder;
    fs::path dir = folder.path / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

LogState ReadLog(const std::string& content) {
    store::LogCheck check = store::CheckLog(content, false);
    // The kind is copied into a string of its own, so the result does not depend on content
    // staying alive.
    return {check.intact, check.entryCount, std::string(check.last.kind)};
}

}  // namespace harness
