#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/files/file_faults.h"
#include "platform/files/files.h"
#include "platform/files/host_io.h"
#include "platform/files/paths.h"
#include "platform/files/temporary_files.h"

namespace platform {

namespace {

// The new file takes the old one's owner, group and permission bits, as far
// as this user may give them, so that books shared by several users stay theirs.
IoResult TakeOwnership(int fd, const struct stat& old) {
    if (fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)!fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    return fchmod(fd, old.st_mode & 07777) == 0 ? 0 : DosCodeFromErrno(errno);
}

// Writes the content under fd, whose name is path (for the seam).
IoResult WriteContent(int fd, const std::string& path, const void* data, std::size_t size) {
    IoResult code = 0;
    if (TakeFileFault(FileOp::Write, path, code)) return code;
    int error = WriteAll(fd, data, BytesToWrite(size));
    if (error == 0) CrashIfPlanned(FileOp::Write, path);
    return error == 0 ? 0 : DosCodeFromErrno(error);
}

IoResult CloseChecked(int fd, const std::string& path) {
    IoResult code = 0;
    if (TakeFileFault(FileOp::Close, path, code)) {
        close(fd);
        return code;
    }
    return close(fd) == 0 ? 0 : DosCodeFromErrno(errno);
}

// The new file beside target, complete, synced and closed; removed again on
// any failure.
IoResult WriteTemporary(const std::string& target, const void* data, std::size_t size,
                        const struct stat* old, std::string& temporary) {
    int fd = -1;
    IoResult code = CreateTemporary(target, temporary, fd);
    if (code != 0) return code;
    code = WriteContent(fd, temporary, data, size);
    if (code == 0 && old != nullptr) code = TakeOwnership(fd, *old);
    if (code == 0) code = SyncDescriptor(fd, temporary);
    IoResult closed = CloseChecked(fd, temporary);
    if (code == 0) code = closed;
    if (code != 0) unlink(temporary.c_str());
    return code;
}

// In a folder this user may not write, a file he may write is overwritten
// where it lies: the whole content, cut to its size, then synced.
IoResult OverwriteInPlace(const std::string& target, const void* data, std::size_t size) {
    int fd = OpenRetrying(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return kAccessDenied;
    struct stat status {};
    IoResult code = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) ? 0 : kAccessDenied;
    if (code == 0) code = WriteContent(fd, target, data, size);
    if (code == 0 && ftruncate(fd, static_cast<off_t>(size)) != 0) code = DosCodeFromErrno(errno);
    if (code == 0) code = SyncDescriptor(fd, target);
    DropReadAhead(status);
    IoResult closed = CloseChecked(fd, target);
    return code != 0 ? code : closed;
}

// Gives the complete temporary the target's name, replacing the file there;
// the temporary is removed on failure. refused tells that the folder refused
// the replacement of that file (EPERM, EACCES).
IoResult RenameOver(const std::string& temporary, const std::string& target, bool& refused) {
    IoResult code = 0;
    if (TakeFileFault(FileOp::Rename, target, code)) {
        refused = code == kAccessDenied;
    } else if (rename(temporary.c_str(), target.c_str()) != 0) {
        refused = errno == EPERM || errno == EACCES;
        code = CodeForPathError(errno, target);
    }
    if (code != 0) unlink(temporary.c_str());
    return code;
}

// Gives the complete temporary the target's name, unless a file of that name
// has appeared meanwhile (5).
IoResult NameWithoutReplacing(const std::string& temporary, const std::string& target) {
    IoResult code = 0;
    if (TakeFileFault(FileOp::Rename, target, code)) return code;
    if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS) return CodeForPathError(errno, target);
    // A file system without that rename: a second name, then the first one goes.
    if (link(temporary.c_str(), target.c_str()) != 0) return CodeForPathError(errno, target);
    unlink(temporary.c_str());
    return 0;
}

}  // namespace

IoResult ReplaceFile(std::string_view dosName, const void* data, std::size_t size, bool* replaced,
                     InPlace inPlace) {
    if (replaced != nullptr) *replaced = false;
    std::string target;
    IoResult code = HostPath(dosName, target);
    if (code == 0) code = FollowLinks(target);
    if (code != 0) return code;
    struct stat old {};
    bool existed = stat(target.c_str(), &old) == 0;
    if (existed && (!S_ISREG(old.st_mode) || IsReadOnlyFile(old))) return kAccessDenied;
    std::string temporary;
    code = WriteTemporary(target, data, size, existed ? &old : nullptr, temporary);
    // Where this user may not make the new file, or may not give it the old
    // one's name (a shared sticky folder, mode 1777, holding another user's
    // file), a file he may write is written in place.
    bool refused = code == kAccessDenied &&
                   faccessat(AT_FDCWD, DirectoryOf(target).c_str(), W_OK, AT_EACCESS) != 0;
    if (code == 0) code = RenameOver(temporary, target, refused);
    if (code != 0 && refused && existed && inPlace == InPlace::Allowed) {
        code = OverwriteInPlace(target, data, size);
        if (code == 0 && replaced != nullptr) *replaced = true;
        return code;
    }
    if (code != 0) return code;
    if (replaced != nullptr) *replaced = true;
    return SyncDirectory(DirectoryOf(target));
}

IoResult CreateWholeFile(std::string_view dosName, const void* data, std::size_t size) {
    std::string target;
    IoResult code = HostPath(dosName, target);
    if (code != 0) return code;
    std::string temporary;
    if ((code = WriteTemporary(target, data, size, nullptr, temporary)) != 0) return code;
    if ((code = NameWithoutReplacing(temporary, target)) != 0) {
        unlink(temporary.c_str());
        return code;
    }
    return SyncDirectory(DirectoryOf(target));
}

}  // namespace platform
