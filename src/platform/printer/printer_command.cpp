// A command as printer destination ("|command"): each print job starts the
// command through the shell and pipes the job's bytes into it.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <vector>

#include "platform/files/host_io.h"
#include "platform/printer/printer_destination.h"

extern char** environ;

namespace platform {

namespace {

struct PrintCommand {
    int input = -1;           // the write end of the command's input, -1 when none
    pid_t pid = -1;           // the running command, -1 when none
    std::vector<pid_t> slow;  // commands that outlasted their wait, reaped later
};
PrintCommand command;

bool Serves(const std::string& destination) { return destination[0] == '|'; }

void ReapSlowOnes() {
    std::erase_if(command.slow, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

// Waits for the command's end, at most for the time given; false when it runs on.
bool AwaitEnd(pid_t pid, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        pid_t result = waitpid(pid, nullptr, WNOHANG);
        if (result == pid || (result < 0 && errno != EINTR)) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        timespec pause{0, 5'000'000};
        nanosleep(&pause, nullptr);
    }
}

// Starts the command through the shell with a pipe as its input. Its output
// goes nowhere, so that it cannot write over the screen; it runs in a process
// group of its own, so that keys on the terminal do not stop it.
IoResult Open(const std::string& destination) {
    ReapSlowOnes();
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return kDeviceNotReady;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawnattr_t attributes;
    InitChildAttributes(attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    std::string shell = "sh", option = "-c", text = destination.substr(1);
    char* argv[] = {shell.data(), option.data(), text.data(), nullptr};
    pid_t pid = -1;
    int error = posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(ends[0]);
    if (error != 0) {
        close(ends[1]);
        return kDeviceNotReady;
    }
    // The command's end of the pipe blocks as a shell's input does; ours
    // does not, as PassOnPatiently wants it.
    fcntl(ends[1], F_SETFL, O_NONBLOCK);
    command.input = ends[1];
    command.pid = pid;
    return 0;
}

IoResult Take(std::string_view bytes) {
    int error = 0;
    return PassOnPatiently(command.input, bytes, error);
}

void CloseInput() {
    if (command.input >= 0) close(command.input);
    command.input = -1;
}

// The end of input is the end of the job; a command still busy after the
// patience is left to finish on its own.
IoResult EndJob() {
    CloseInput();
    if (command.pid > 0 && !AwaitEnd(command.pid, std::chrono::milliseconds(PrinterPatience())))
        command.slow.push_back(command.pid);
    command.pid = -1;
    ReapSlowOnes();
    return 0;
}

// A command that took no byte for the whole patience, or has gone: it gets
// no more time.
void Abandon() {
    CloseInput();
    if (command.pid > 0) {
        kill(-command.pid, SIGKILL);
        if (!AwaitEnd(command.pid, std::chrono::milliseconds(100)))
            command.slow.push_back(command.pid);
    }
    command.pid = -1;
}

}  // namespace

const PrinterDestination CommandDestination = {Serves, Open, Take, nullptr, EndJob, Abandon};

}  // namespace platform
