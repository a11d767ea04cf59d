/*
 * Holds the output of a PDF while it is written and gives it its final name at the end.
 * CreatePdfFile or WritePdfStraight comes first, then TakePdfBytes for the data, then one of the
 * store functions or DropPdfFile. An empty temporary name marks output written straight, which
 * StorePdfFile closes without a rename. The first write error stays in failure and decides the
 * result of storing.
 */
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

// Closes the file; the code of the first failure of all its writes.
IoResult Finish(PdfFile& file) {
    IoResult code = file.failure;
    // The data is synced before the rename, so that after a crash the final name does not stand
    // for a file with missing content.
    if (code == 0 && !file.temporary.empty()) code = SyncDescriptor(file.fd, file.temporary);
    if (file.fd >= 0 && close(file.fd) != 0 && code == 0) code = DosCodeFromErrno(errno);
    // Set before DropPdfFile, which would otherwise close the same descriptor number again.
    file.fd = -1;
    if (code != 0) DropPdfFile(file);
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
    // The link leaves the file under both names; only the temporary one goes.
    unlink(temporary.c_str());
    return 0;
}

}  // namespace

IoResult CreatePdfFile(PdfFile& file, const std::string& target) {
    DropPdfFile(file);
    file = {};
    file.target = target;
    return CreateTemporary(target, file.temporary, file.fd);
}

void WritePdfStraight(PdfFile& file, int fd, const std::string& target) {
    DropPdfFile(file);
    file = {};
    file.target = target;
    file.fd = fd;
}

bool TakePdfBytes(void* context, std::string_view bytes) {
    auto& file = *static_cast<PdfFile*>(context);
    // After a failure further bytes are refused, so the first code is kept.
    if (file.failure != 0 || file.fd < 0) return false;
    if (!file.asked) {
        file.asked = true;
        const std::string& name = file.temporary.empty() ? file.target : file.temporary;
        if (TakeFileFault(FileOp::Write, name, file.failure)) return false;
    }
    file.failure = DosCodeFromErrno(WriteAll(file.fd, bytes.data(), bytes.size()));
    return file.failure == 0;
}

IoResult StorePdfFile(PdfFile& file) {
    bool straight = file.temporary.empty();
    IoResult code = Finish(file);
    if (code != 0 || straight) return code;
    if (!TakeFileFault(FileOp::Rename, file.target, code) &&
        rename(file.temporary.c_str(), file.target.c_str()) != 0)
        code = CodeForPathError(errno, file.target);
    if (code != 0) {
        DropPdfFile(file);
        return code;
    }
    // The rename has used up this name; clearing it keeps a later DropPdfFile from unlinking it.
    file.temporary.clear();
    return SyncDirectory(DirectoryOf(file.target));
}

IoResult StoreNewPdfFile(PdfFile& file, const std::string& stem, std::string& path) {
    IoResult code = Finish(file);
    if (code != 0) return code;
    // A taken name gives EEXIST and leads to the next number: stem.pdf, then stem-2.pdf, then
    // stem-3.pdf. Another error ends the loop and drops the temporary.
    for (int number = 1;; ++number) {
        path = stem + (number == 1 ? "" : "-" + std::to_string(number)) + ".pdf";
        if (TakeFileFault(FileOp::Rename, path, code)) break;
        int error = RenameIfFree(file.temporary, path);
        if (error == 0) {
            file.temporary.clear();
            return SyncDirectory(DirectoryOf(path));
        }
        if (error != EEXIST) {
            code = CodeForPathError(error, path);
            break;
        }
    }
    DropPdfFile(file);
    return code;
}

void DropPdfFile(PdfFile& file) {
    if (file.fd >= 0) close(file.fd);
    file.fd = -1;
    if (!file.temporary.empty()) unlink(file.temporary.c_str());
    file.temporary.clear();
}

}  // namespace platform
