#include "platform/terminal/run_program.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/files.h"
#include "platform/files/host_io.h"
#include "platform/signals.h"
#include "platform/system.h"
#include "platform/terminal/backend.h"

extern char** environ;

namespace platform {

namespace {

constexpr int kOutOfMemory = 8;
constexpr int kInvalidFormat = 11;

int StartFailure(int error) {
    switch (error) {
        case ENOMEM:
        case EAGAIN:
        case E2BIG: return kOutOfMemory;
        case ENOEXEC: return kInvalidFormat;
        default: return DosCodeFromErrno(error);
    }
}

// Waits for the started program's end. In a group of its own: a program
// that stops (a signal, its own "suspend") would leave nobody on the
// terminal, so it gets the terminal back and goes on; a program killed
// leaves the rest of its group (what it was running) to end as on a
// hang-up, so that nothing of it takes the terminal again.
void WaitForEnd(pid_t pid, bool ownGroup) {
    for (;;) {
        int status = 0;
        pid_t got = waitpid(pid, &status, ownGroup ? WUNTRACED : 0);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 || !ownGroup) return;
        if (WIFSIGNALED(status)) {
            kill(-pid, SIGHUP);
            kill(-pid, SIGCONT);
        }
        if (!WIFSTOPPED(status)) return;
        GiveTerminalTo(pid);
        kill(-pid, SIGCONT);
    }
}

}  // namespace

// The program runs in a process group of its own that owns the terminal,
// as a job of a shell does, so that the keys' signals reach it alone;
// where this program does not own the terminal, in this program's group.
int RunProgram(const std::string& hostPath, const std::vector<std::string>& arguments) {
    std::vector<std::string> texts;
    texts.push_back(hostPath);
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);

    bool ownGroup = OwnsTerminalForeground();
    posix_spawnattr_t attributes;
    InitChildAttributes(attributes, ownGroup ? POSIX_SPAWN_SETPGROUP : 0);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (ownGroup) posix_spawn_file_actions_addtcsetpgrp_np(&actions, STDIN_FILENO);

    ActiveBackend().Suspend();
    // No signal between the start and the note of the group, so that a
    // dying program always finds the group to end.
    sigset_t all, old;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &old);
    pid_t pid = -1;
    int error = posix_spawn(&pid, hostPath.c_str(), &actions, &attributes, argv.data(), environ);
    if (error == 0 && ownGroup) SetStartedProgramGroup(pid);
    sigprocmask(SIG_SETMASK, &old, nullptr);
    if (error == 0) WaitForEnd(pid, ownGroup);
    SetStartedProgramGroup(0);
    // However it ended, the terminal comes back: the foreground group first,
    // else every read would stop or fail, then the modes and the screen.
    if (ownGroup) GiveTerminalTo(getpgrp());
    ActiveBackend().Resume();
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return error == 0 ? 0 : StartFailure(error);
}

}  // namespace platform
