#include "platform/printer/pdf_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/file_faults.h"
#include "platform/files/host_io.h"
#include "platform/files/temporary_files.h"

namespace platform {

namespace {

// Writes data into a new file beside target, synced and closed; removed
// again on any failure.
IoResult WriteTemporary(const std::string& target, std::string_view data, std::string& temporary) {
    int fd = -1;
    IoResult code = CreateTemporary(target, temporary, fd);
    if (code != 0) return code;
    if (!TakeFileFault(FileOp::Write, temporary, code))
        code = DosCodeFromErrno(WriteAll(fd, data.data(), data.size()));
    if (code == 0) code = SyncDescriptor(fd, temporary);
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
    return SyncDirectory(DirectoryOf(path));
}

IoResult StoreNewPdfFile(const std::string& stem, std::string_view data, std::string& path) {
    std::string temporary;
    IoResult code = WriteTemporary(stem + ".pdf", data, temporary);
    if (code != 0) return code;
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
