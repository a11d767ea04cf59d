#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/file_faults.h"
#include "platform/host_io.h"

extern char** environ;

namespace platform {

namespace {

constexpr IoResult kDiskFull = 101;
constexpr IoResult kNotReady = 152;
constexpr IoResult kWriteFault = 160;

struct PrinterChannel {
    int fd = -1;            // where the printer bytes go while the channel is open
    pid_t command = -1;     // the command reading a "|command" channel, -1 if none
    IoResult openCode = 0;  // why the last open failed
};
PrinterChannel printer;

std::string Destination() {
    const char* value = std::getenv("FINORAK_LPT1");
    return value != nullptr && value[0] != '\0' ? value : "LPT1.PRN";
}

void CloseChannel() {
    if (printer.fd >= 0) close(printer.fd);
    printer.fd = -1;
    if (printer.command > 0) {
        while (waitpid(printer.command, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    printer.command = -1;
}

// Starts the command through the shell with the channel as its input. Its
// output goes nowhere, so that it cannot write over the screen; it runs in
// a process group of its own, so that keys on the terminal do not stop it.
IoResult StartCommand(const std::string& command) {
    // A command that has ended must give a write fault, not end the program.
    signal(SIGPIPE, SIG_IGN);
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return kNotReady;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawnattr_t attributes;
    InitChildAttributes(attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    std::string shell = "sh", option = "-c", text = command;
    char* argv[] = {shell.data(), option.data(), text.data(), nullptr};
    pid_t pid = -1;
    int error = posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(ends[0]);
    if (error != 0) {
        close(ends[1]);
        return kNotReady;
    }
    printer.fd = ends[1];
    printer.command = pid;
    return 0;
}

IoResult OpenChannel() {
    std::string destination = Destination();
    IoResult code = 0;
    if (TakeFileFault(FileOp::Open, destination, code)) return printer.openCode = code;
    if (destination[0] == '|') {
        code = StartCommand(destination.substr(1));
    } else {
        // Not blocking in the open, so that a device or pipe nobody reads
        // reports "not ready" instead of stopping the program.
        int fd =
            OpenRetrying(destination.c_str(),
                         O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0) {
            code = errno == ENOSPC || errno == EDQUOT ? kDiskFull : kNotReady;
        } else {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            printer.fd = fd;
        }
    }
    return printer.openCode = code;
}

IoResult WriteFailure(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return kDiskFull;
        case ENXIO:
        case ENODEV:
        case EAGAIN:
        case EBUSY:
        case ETIMEDOUT: return kNotReady;
        default: return kWriteFault;
    }
}

}  // namespace

IoResult PrinterOpen() {
    CloseChannel();
    return OpenChannel();
}

IoResult PrinterWrite(std::string_view bytes) {
    // A printer that was not there at the start may be there now.
    if (printer.fd < 0) {
        IoResult code = OpenChannel();
        if (code != 0) return code;
    }
    if (bytes.empty()) return 0;
    IoResult code = 0;
    if (TakeFileFault(FileOp::Write, Destination(), code)) return code;
    int error = WriteAll(printer.fd, bytes.data(), bytes.size());
    if (error == 0) return 0;
    // The command has gone; the next print starts it again.
    if (error == EPIPE) CloseChannel();
    return WriteFailure(error);
}

IoResult PrinterWriteLn(std::string_view bytes) {
    std::string line(bytes);
    line += "\r\n";
    return PrinterWrite(line);
}

}  // namespace platform
