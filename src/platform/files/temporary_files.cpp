/*
 * Makes and clears up temporaries whose names carry the maker's process id. CreateTemporary hands
 * back an open descriptor, which the caller closes, and a path, which it renames or unlinks.
 * RemoveLeftoverTemporaries reads the id back out of each name, so the two must agree on the form
 * of the name.
 */
#include "platform/files/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/files/file_faults.h"
#include "platform/files/host_io.h"

namespace platform {

namespace {

constexpr std::string_view kMark = ".~";

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Digits only, at least one.
bool IsNumber(std::string_view text) {
    if (text.empty()) return false;
    for (char ch : text)
        if (!IsDigit(ch)) return false;
    return true;
}

// The process that made the temporary of this name, or 0 when the name is
// none of this program's temporaries of a data file.
pid_t MakerOfTemporary(std::string_view name, bool (*isDataFile)(std::string_view)) {
    std::size_t mark = name.rfind(kMark);
    if (mark == std::string_view::npos || !isDataFile(name.substr(0, mark))) return 0;
    std::string_view rest = name.substr(mark + kMark.size());
    std::size_t dash = rest.find('-');
    // At most nine digits keep the id within pid_t and std::stol from throwing. For
    // BOOK.DAT.~123-4 the dash is at 3 and the result is 123.
    if (dash == std::string_view::npos || !IsNumber(rest.substr(0, dash)) ||
        !IsNumber(rest.substr(dash + 1)) || dash > 9)
        return 0;
    return static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
}

// Signal 0 only tests for the process; EPERM means that it exists but belongs to another user.
bool IsRunning(pid_t pid) { return kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

IoResult CreateTemporary(const std::string& target, std::string& temporary, int& fd) {
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary =
            target + std::string(kMark) + std::to_string(getpid()) + "-" + std::to_string(++serial);
        IoResult code = 0;
        if (TakeFileFault(FileOp::Create, temporary, code)) return code;
        fd = OpenRetrying(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                          0666);
        if (fd >= 0) return 0;
        if (errno != EEXIST) return CodeForPathError(errno, temporary);
    }
    return kAccessDenied;
}

void RemoveLeftoverTemporaries(const std::string& directory,
                               bool (*isDataFile)(std::string_view name)) {
    int dirFd = OpenRetrying(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return;
    DIR* entries = fdopendir(dirFd);
    if (entries == nullptr) {
        close(dirFd);
        return;
    }
    while (dirent* entry = readdir(entries)) {
        pid_t maker = MakerOfTemporary(entry->d_name, isDataFile);
        // This process's own id counts as ended too, so a save still writing here would lose its
        // temporary: run the cleanup when none is under way.
        if (maker > 0 && (maker == getpid() || !IsRunning(maker)))
            unlinkat(dirfd(entries), entry->d_name, 0);
    }
    closedir(entries);
}

}  // namespace platform
