#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/file_faults.h"
#include "platform/files.h"
#include "platform/host_io.h"
#include "platform/paths.h"

namespace platform {

namespace {

constexpr std::string_view kLockFileName = "FINORAK.LCK";

// The one lock this program holds; the kernel drops it when the process ends.
struct DataLock {
    int fd = -1;       // the locked lock file, -1 when none is held
    dev_t device = 0;  // identity of the lock file, to see a second call
    ino_t inode = 0;   // for the same directory under another spelling
};
DataLock heldLock;

void ReleaseLock() {
    if (heldLock.fd >= 0) close(heldLock.fd);
    heldLock = DataLock{};
}

}  // namespace

IoResult LockDataDirectory(std::string_view dosDirectory, bool& alreadyLocked) {
    alreadyLocked = false;
    Text name(dosDirectory);
    if (!name.empty() && name.back() != ':' && name.back() != '\\' && name.back() != '/')
        name += '\\';
    name += kLockFileName;
    std::string path;
    IoResult code = HostPath(name, path);
    if (code == 0 && TakeFileFault(FileOp::Create, path, code)) ReleaseLock();
    if (code != 0) return code;
    int fd = OpenRetrying(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    // A lock file made by another user may be read-only for us; a lock needs no writing.
    if (fd < 0 && errno == EACCES) fd = OpenRetrying(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        code = CodeForPathError(errno, path);
        ReleaseLock();
        return code;
    }
    struct stat status {};
    if (fstat(fd, &status) == 0 && heldLock.fd >= 0 && status.st_dev == heldLock.device &&
        status.st_ino == heldLock.inode) {
        close(fd);
        return 0;
    }
    ReleaseLock();
    int result;
    do {
        result = flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) {
            alreadyLocked = true;
            return 0;
        }
        return DosCodeFromErrno(error);
    }
    heldLock = {fd, status.st_dev, status.st_ino};
    return 0;
}

}  // namespace platform
