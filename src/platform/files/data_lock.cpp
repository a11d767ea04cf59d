#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files/file_faults.h"
#include "platform/files/files.h"
#include "platform/files/host_io.h"
#include "platform/files/paths.h"
#include "platform/files/temporary_files.h"

namespace platform {

namespace {

// The one lock this program holds; the kernel drops it when the process ends.
struct DataLock {
    int fd = -1;       // the locked directory or lock file, -1 when none is held
    dev_t device = 0;  // identity of the locked directory, to see a second call
    ino_t inode = 0;   // for the same directory under another spelling
};
DataLock heldLock;

void ReleaseLock() {
    if (heldLock.fd >= 0) close(heldLock.fd);
    heldLock = DataLock{};
}

// An exclusive lock without waiting: 0 taken, EWOULDBLOCK held by another
// program, or the errno of a lock the file system does not give.
int TryLock(int fd) {
    int result;
    do {
        result = flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

// Where the directory itself cannot be locked, a lock file in it is. One
// made by another user may be read-only for us; a lock needs no writing.
IoResult OpenLockFile(const std::string& path, int& fd) {
    fd = OpenRetrying(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) return 0;
    int creation = errno;
    if (creation == EACCES) fd = OpenRetrying(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd >= 0) return 0;
    // A lock file that cannot be made is reported as such, not as missing.
    return CodeForPathError(creation == EACCES && errno == ENOENT ? creation : errno, path);
}

// The host paths of the data directory and of its lock file.
IoResult LockPaths(std::string_view dosLockFile, std::string& directory, std::string& lockFile) {
    IoResult code = HostPath(dosLockFile, lockFile);
    if (code == 0) directory = DirectoryOf(lockFile);
    return code;
}

// Beside the exclusive lock, whose holder nobody can ask for without taking
// a lock, the holder takes a shared record lock on the same file: another
// program asks whether it would stand in the way of a lock of its own and
// takes none. The mark only serves those who look, so a file system that
// gives no such lock leaves it out.
void MarkInUse(int fd) {
    struct flock mark {};
    mark.l_type = F_RDLCK;
    mark.l_whence = SEEK_SET;
    fcntl(fd, F_OFD_SETLK, &mark);
}

// Whether a program marks the file at path as in use; false when there is no such file.
bool MarkedInUse(const std::string& path) {
    int fd = OpenRetrying(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    struct flock asked {};
    asked.l_type = F_WRLCK;
    asked.l_whence = SEEK_SET;
    bool marked = fcntl(fd, F_OFD_GETLK, &asked) == 0 && asked.l_type != F_UNLCK;
    close(fd);
    return marked;
}

}  // namespace

IoResult DataDirectoryInUse(std::string_view dosLockFile, bool& inUse) {
    std::string directory, lockFile;
    IoResult code = LockPaths(dosLockFile, directory, lockFile);
    inUse = code == 0 && (MarkedInUse(directory) || MarkedInUse(lockFile));
    return code;
}

IoResult LockDataDirectory(std::string_view dosLockFile, bool (*isDataFile)(std::string_view name),
                           bool& alreadyLocked) {
    alreadyLocked = false;
    std::string directory, lockPath;
    IoResult code = LockPaths(dosLockFile, directory, lockPath);
    if (code == 0 && TakeFileFault(FileOp::Create, lockPath, code)) ReleaseLock();
    if (code != 0) return code;
    int fd = OpenRetrying(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 && errno != EACCES) {
        code = CodeForPathError(errno, lockPath);
        ReleaseLock();
        return code;
    }
    if (fd >= 0 ? fstat(fd, &status) != 0 : stat(directory.c_str(), &status) != 0) status = {};
    if (heldLock.fd >= 0 && status.st_dev == heldLock.device && status.st_ino == heldLock.inode) {
        if (fd >= 0) close(fd);
        return 0;
    }
    ReleaseLock();
    int error = fd >= 0 ? TryLock(fd) : EACCES;
    if (error != 0 && error != EWOULDBLOCK) {
        // The directory takes no lock here (a folder we may not read, or a
        // network file system): the lock file stands for it.
        if (fd >= 0) close(fd);
        if ((code = OpenLockFile(lockPath, fd)) != 0) return code;
        error = TryLock(fd);
    }
    if (error != 0) {
        close(fd);
        if (error != EWOULDBLOCK) return DosCodeFromErrno(error);
        alreadyLocked = true;
        return 0;
    }
    MarkInUse(fd);
    heldLock = {fd, status.st_dev, status.st_ino};
    RemoveLeftoverTemporaries(directory, isDataFile);
    return 0;
}

}  // namespace platform
