/*
 * Runs another program and waits for it to finish. RunProgram builds the argument list, has the
 * backend give up the terminal and ignores the keyboard's signals while the child runs, then
 * restores the signals before the backend resumes. The result tells only whether the start worked;
 * the program's own exit status is dropped.
 */
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/host_io.h"
#include "platform/system.h"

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

}  // namespace

int RunProgram(const std::string& hostPath, const std::vector<std::string>& arguments) {
    std::vector<std::string> texts;
    texts.push_back(hostPath);
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    // The pointers lead into the strings of texts, which must stay unchanged until the spawn is
    // done.
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);

    posix_spawnattr_t attributes;
    InitChildAttributes(attributes);

    ActiveBackend().Suspend();
    // Ctrl-C and Ctrl-\ typed for the program started here must not end this one.
    struct sigaction ignore {
    }, oldInterrupt{}, oldQuit{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &oldInterrupt);
    sigaction(SIGQUIT, &ignore, &oldQuit);

    pid_t pid = -1;
    int error = posix_spawn(&pid, hostPath.c_str(), nullptr, &attributes, argv.data(), environ);
    if (error == 0) {
        // A signal handled in this process can interrupt the wait, which then starts over.
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }

    sigaction(SIGINT, &oldInterrupt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    ActiveBackend().Resume();
    posix_spawnattr_destroy(&attributes);
    return error == 0 ? 0 : StartFailure(error);
}

}  // namespace platform
