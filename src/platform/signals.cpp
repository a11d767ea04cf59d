#include "platform/signals.h"

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>

namespace platform {

namespace {

// What the handler needs, prepared in advance, because a signal handler may
// only use async-signal-safe calls.
struct SignalState {
    char bytes[256];
    volatile std::sig_atomic_t length = 0;      // 0 while being rebuilt
    termios shellModes{};                       // the terminal as the shell left it
    volatile std::sig_atomic_t armed = 0;       // the program owns the terminal
    volatile std::sig_atomic_t handedOver = 0;  // a started program owns it
    volatile std::sig_atomic_t startedGroup = 0;
    volatile std::sig_atomic_t hadForeground = 0;  // the terminal's foreground group at start
};
SignalState state;

// Lock-free, so that the handler may use them.
std::atomic<int> drawingAside{0};
std::atomic<int> dying{0};
static_assert(std::atomic<int>::is_always_lock_free);

// Until a drawing of the refresher is done, for a moment at most (the
// handler may run in the refresher itself).
void WaitForDrawingAside() {
    dying = 1;
    const timespec pause{0, 5 * 1000 * 1000};
    for (int i = 0; i < 20 && drawingAside != 0; ++i) nanosleep(&pause, nullptr);
}

// Signals whose default action ends the process. SIGPIPE, SIGXFSZ and
// SIGTSTP are made harmless instead.
constexpr int kEndingSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE, SIGUSR1,
    SIGSEGV,   SIGUSR2, SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,  SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

bool OurTerminal() { return isatty(STDIN_FILENO) && tcgetsid(STDIN_FILENO) == getsid(0); }

// The started program's group ends as on a hang-up of its terminal; its
// leader gets a moment to go, so that it writes nothing after this end.
void EndStartedProgram(pid_t group) {
    kill(-group, SIGHUP);
    kill(-group, SIGCONT);
    const timespec pause{0, 10 * 1000 * 1000};
    for (int i = 0; i < 100 && waitpid(group, nullptr, WNOHANG) == 0; ++i)
        nanosleep(&pause, nullptr);
}

extern "C" void EndBySignal(int sig, siginfo_t* info, void*) {
    // Typed on a terminal that still makes signals of them: keys, not orders.
    if ((sig == SIGINT || sig == SIGQUIT) && info != nullptr && info->si_code == SI_KERNEL) return;
    pid_t group = state.startedGroup;
    if (group > 0) EndStartedProgram(group);
    if (state.armed) {
        WaitForDrawingAside();
        if (!state.handedOver) {
            ssize_t ignored =
                write(STDOUT_FILENO, state.bytes, static_cast<std::size_t>(state.length));
            (void)ignored;
        }
        // Allowed from the background: every signal is blocked in here, SIGTTOU too.
        if (state.hadForeground) tcsetpgrp(STDIN_FILENO, getpgrp());
        tcsetattr(STDIN_FILENO, TCSANOW, &state.shellModes);
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(sig, &fallback, nullptr);
    sigset_t self;
    sigemptyset(&self);
    sigaddset(&self, sig);
    raise(sig);
    sigprocmask(SIG_UNBLOCK, &self, nullptr);
}

// Caught rather than ignored, so that a started program gets the default back.
extern "C" void IgnoreSignal(int) {}

}  // namespace

void InstallSignalHandling() {
    struct sigaction ending {};
    ending.sa_sigaction = EndBySignal;
    ending.sa_flags = SA_SIGINFO | SA_RESTART;
    sigfillset(&ending.sa_mask);
    for (int sig : kEndingSignals) sigaction(sig, &ending, nullptr);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigaction(sig, &ending, nullptr);
    // Ctrl-Z is a key and must never stop the program; the printer may be a
    // pipe whose reader went away; a save past the file size limit fails
    // with "disk full" and keeps the old file.
    struct sigaction ignoring {};
    ignoring.sa_handler = IgnoreSignal;
    ignoring.sa_flags = SA_RESTART;
    sigemptyset(&ignoring.sa_mask);
    for (int sig : {SIGTSTP, SIGPIPE, SIGXFSZ}) sigaction(sig, &ignoring, nullptr);
}

void ArmTerminalRestore(const termios& shellModes) {
    state.shellModes = shellModes;
    state.hadForeground = OwnsTerminalForeground() ? 1 : 0;
    state.armed = 1;
}

void SetTerminalRestoreBytes(std::string_view bytes) {
    state.length = 0;
    std::size_t n = bytes.size() < sizeof state.bytes ? bytes.size() : sizeof state.bytes;
    std::memcpy(state.bytes, bytes.data(), n);
    state.length = static_cast<std::sig_atomic_t>(n);
}

void DisarmTerminalRestore() { state.armed = 0; }

bool BeginDrawingAside() {
    drawingAside = 1;
    if (dying == 0) return true;
    drawingAside = 0;
    return false;
}

void EndDrawingAside() { drawingAside = 0; }

void SetTerminalHandedOver(bool handedOver) { state.handedOver = handedOver ? 1 : 0; }

void SetStartedProgramGroup(pid_t group) { state.startedGroup = group; }

bool OwnsTerminalForeground() { return OurTerminal() && tcgetpgrp(STDIN_FILENO) == getpgrp(); }

void GiveTerminalTo(pid_t group) {
    // tcsetpgrp from a background group is allowed with SIGTTOU blocked.
    sigset_t ttou, old;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &old);
    tcsetpgrp(STDIN_FILENO, group);
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

bool TakeTerminalForeground() {
    if (!state.hadForeground || !OurTerminal() || tcgetpgrp(STDIN_FILENO) == getpgrp())
        return false;
    GiveTerminalTo(getpgrp());
    return tcgetpgrp(STDIN_FILENO) == getpgrp();
}

}  // namespace platform
