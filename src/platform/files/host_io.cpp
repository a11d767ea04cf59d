/*
 * Wraps host calls so that interrupted calls are repeated and failures come back as DOS codes or
 * an errno. SyncDirectory opens the folder and hands it to SyncDescriptor, which asks the fault
 * seam before fsync. The path helpers work on text and on what lstat and readlink report, and keep
 * no state.
 */
#include "platform/files/host_io.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/file_faults.h"

namespace platform {

int OpenRetrying(const char* path, int flags, mode_t mode) {
    int fd;
    do {
        fd = open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

IoResult CodeForPathError(int error, const std::string& hostPath) {
    if (error == ENOENT) {
        struct stat status {};
        std::string directory = DirectoryOf(hostPath);
        // ENOENT does not tell which part is missing: for /data/a.dat the code is 2 if /data is a
        // directory, else 3.
        if (stat(directory.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return 3;
    }
    return DosCodeFromErrno(error);
}

int WriteAll(int fd, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t written = write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // After a partial write, only the remaining bytes are tried again.
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

bool IsReadOnlyFile(const struct stat& status) {
    return S_ISREG(status.st_mode) && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

IoResult SyncDescriptor(int fd, const std::string& path) {
    IoResult code = 0;
    if (TakeFileFault(FileOp::Sync, path, code)) return code;
    int result;
    do {
        result = fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : DosCodeFromErrno(errno);
}

IoResult SyncDirectory(const std::string& directory) {
    int fd = OpenRetrying(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return DosCodeFromErrno(errno);
    IoResult code = SyncDescriptor(fd, directory);
    close(fd);
    return code;
}

std::string DirectoryOf(const std::string& hostPath) {
    std::size_t slash = hostPath.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return hostPath.substr(0, slash);
}

void InitChildAttributes(posix_spawnattr_t& attributes, short extraFlags) {
    posix_spawnattr_init(&attributes);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    // Signals ignored by this program would otherwise stay ignored in the child.
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, static_cast<short>(POSIX_SPAWN_SETSIGDEF |
                                                             POSIX_SPAWN_SETSIGMASK | extraFlags));
}

IoResult FollowLinks(std::string& path) {
    constexpr int kMaxLinks = 40;
    for (int depth = 0; depth < kMaxLinks; ++depth) {
        struct stat status {};
        // A name that does not exist is no error: the path is left as it stands, ready for a file
        // to be created.
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return 0;
        char target[PATH_MAX];
        ssize_t length = readlink(path.c_str(), target, sizeof target);
        // readlink adds no end mark and cuts silently, so a full buffer may hold only part of the
        // target.
        if (length <= 0 || length >= static_cast<ssize_t>(sizeof target)) return kPathNotFound;
        std::string next(target, static_cast<std::size_t>(length));
        // A relative target counts from the link's own folder: /a/x naming b/y becomes /a/b/y.
        path = next[0] == '/' ? next : DirectoryOf(path) + "/" + next;
    }
    return kPathNotFound;
}

}  // namespace platform
