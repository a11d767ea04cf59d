/*
 * Replaces a file's content so that the target name refers either to the old file or to the
 * finished new one. ReplaceFile turns the DOS name into a host path, has CreateTemporary open a
 * new file beside it and FillTemporary write, sync and close that, then renames it over the
 * target. A failure after creation and up to the rename removes the temporary file. At several
 * steps TakeFileFault can supply a failure code in place of the real call.
 */
#include <fcntl.h>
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

constexpr IoResult kAccessDenied = 5;

// Creates a new file beside target under a name no other file has.
IoResult CreateTemporary(const std::string& target, std::string& temporary, int& fd) {
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The serial is static, so a retry or a later call tries a new number: process 812 starts
        // with .~812-1, then .~812-2.
        temporary = target + ".~" + std::to_string(getpid()) + "-" + std::to_string(++serial);
        IoResult code = 0;
        if (TakeFileFault(FileOp::Create, temporary, code)) return code;
        fd = OpenRetrying(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                          0666);
        if (fd >= 0) return 0;
        if (errno != EEXIST) return CodeForPathError(errno, temporary);
    }
    return kAccessDenied;
}

// Fills the new file, puts it on the disk and closes it.
IoResult FillTemporary(int fd, const std::string& temporary, const void* data, std::size_t size,
                       const struct stat* old) {
    IoResult code = 0;
    if (!TakeFileFault(FileOp::Write, temporary, code)) {
        int error = WriteAll(fd, data, size);
        code = error == 0 ? 0 : DosCodeFromErrno(error);
    }
    // The new content keeps the permissions of the old file.
    if (code == 0 && old != nullptr && fchmod(fd, old->st_mode & 07777) != 0)
        code = DosCodeFromErrno(errno);
    // Synced before the rename, so that the target name does not move to content still missing
    // from the disk.
    if (code == 0) code = SyncDescriptor(fd, temporary);
    IoResult closeCode = 0;
    if (TakeFileFault(FileOp::Close, temporary, closeCode)) {
        // A fault taken here sets only the result; the descriptor is released either way.
        close(fd);
    } else if (close(fd) != 0) {
        closeCode = DosCodeFromErrno(errno);
    }
    return code != 0 ? code : closeCode;
}

}  // namespace

IoResult ReplaceFile(std::string_view dosName, const void* data, std::size_t size, bool* replaced) {
    if (replaced != nullptr) *replaced = false;
    std::string target;
    IoResult code = HostPath(dosName, target);
    if (code != 0) return code;
    struct stat old {};
    bool existed = stat(target.c_str(), &old) == 0;
    if (existed && (S_ISDIR(old.st_mode) || IsReadOnlyFile(old))) return kAccessDenied;
    std::string temporary;
    int fd = -1;
    if ((code = CreateTemporary(target, temporary, fd)) != 0) return code;
    code = FillTemporary(fd, temporary, data, size, existed ? &old : nullptr);
    if (code == 0 && !TakeFileFault(FileOp::Rename, target, code) &&
        rename(temporary.c_str(), target.c_str()) != 0)
        code = CodeForPathError(errno, target);
    if (code != 0) {
        unlink(temporary.c_str());
        return code;
    }
    // The new content is in place from here on, so a failing directory sync returns its code with
    // replaced already true.
    if (replaced != nullptr) *replaced = true;
    return SyncDirectory(DirectoryOf(target));
}

}  // namespace platform
