/*
 * Stores PDF bytes so that the final name does not show a half-written file: the data goes into a
 * temporary beside it, is synced and closed, and only then gets the name. StorePdfFile replaces a
 * file already there, while StoreNewPdfFile tries numbered names until one is free. Both end by
 * syncing the directory, so that the new name reaches the disk too, and remove the temporary when
 * naming fails.
 */
#include "platform/pdf_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_faults.h"
#include "platform/host_io.h"

namespace platform {

namespace {

constexpr IoResult kAccessDenied = 5;

// Writes data into a new file beside target, synced and closed.
IoResult WriteTemporary(const std::string& target, std::string_view data, std::string& temporary) {
    static unsigned serial = 0;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        if (attempt == 100) return kAccessDenied;
        temporary = target + ".~" + std::to_string(getpid()) + "-" + std::to_string(++serial);
        IoResult code = 0;
        if (TakeFileFault(FileOp::Create, temporary, code)) return code;
        fd = OpenRetrying(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                          0666);
        if (fd < 0 && errno != EEXIST) return CodeForPathError(errno, temporary);
    }
    IoResult code = 0;
    if (!TakeFileFault(FileOp::Write, temporary, code)) {
        int error = WriteAll(fd, data.data(), data.size());
        code = DosCodeFromErrno(error);
    }
    if (code == 0) code = SyncDescriptor(fd, temporary);
    // Closed even after a failure, but the first error is the one reported.
    if (close(fd) != 0 && code == 0) code = DosCodeFromErrno(errno);
    if (code != 0) unlink(temporary.c_str());
    return code;
}

// Gives the temporary file the name target unless a file has it: 0, EEXIST
// or another errno.
int RenameIfFree(const std::string& temporary, const std::string& target) {
    if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the flag: a second link is just as exclusive.
    if (link(temporary.c_str(), target.c_str()) != 0) return errno;
    unlink(temporary.c_str());
    return 0;
}

}  // namespace

IoResult StorePdfFile(const std::string& path, std::string_view data) {
    std::string temporary;
    IoResult code = WriteTemporary(path, data, temporary);
    if (code != 0) return code;
    if (!TakeFileFault(FileOp::Rename, path, code) && rename(temporary.c_str(), path.c_str()) != 0)
        code = CodeForPathError(errno, path);
    if (code != 0) {
        unlink(temporary.c_str());
        return code;
    }
    // The rename is already done here, so an error from the sync leaves the new file in place.
    return SyncDirectory(DirectoryOf(path));
}

IoResult StoreNewPdfFile(const std::string& stem, std::string_view data, std::string& path) {
    std::string temporary;
    // Written once, before a name is chosen: the candidates share its folder, so each try needs no
    // second copy of the data.
    IoResult code = WriteTemporary(stem + ".pdf", data, temporary);
    if (code != 0) return code;
    // For the stem out/bill the names tried are out/bill.pdf, out/bill-2.pdf, out/bill-3.pdf and
    // so on; only EEXIST moves on to the next.
    for (int number = 1;; ++number) {
        path = stem + (number == 1 ? "" : "-" + std::to_string(number)) + ".pdf";
        if (TakeFileFault(FileOp::Rename, path, code)) break;
        int error = RenameIfFree(temporary, path);
        if (error == 0) return SyncDirectory(DirectoryOf(path));
        if (error != EEXIST) {
            code = CodeForPathError(error, path);
            break;
        }
    }
    unlink(temporary.c_str());
    return code;
}

}  // namespace platform
