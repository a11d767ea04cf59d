/*
 * Gives DOS-style record files on top of host descriptors and sends files bound to a printer name
 * to the print channel. A name is resolved at opening; OpenHost then enters the descriptor in a
 * map shared by the whole process, which also holds the current position, passed explicitly to
 * reads and writes. Operations on an open file first test that it is open, then ask the fault
 * seam, then touch the host and turn errno into a DOS code. A write or truncation drops what was
 * read ahead for every descriptor of the same file.
 */
#include "platform/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <unordered_map>
#include <vector>

#include "platform/files/file_faults.h"
#include "platform/files/host_io.h"
#include "platform/files/paths.h"
#include "platform/files/read_ahead.h"
#include "platform/printer/printer.h"
#include "platform/workers.h"

namespace platform {

namespace {

constexpr IoResult kSeekError = 156;

// The descriptor of a DosFile that is open on the printer channel.
constexpr int kPrinterChannel = -2;

// What the services know about each descriptor they opened.
struct OpenFile {
    std::string hostPath;  // for the fault seam
    bool readOnly;         // opened with OpenMode::ReadOnly
    dev_t device;          // the file's identity, to see it written through
    ino_t inode;           // another descriptor
    off_t position = 0;    // where the next read or write begins
    ReadAhead ahead;
};
// Keyed by descriptor: OpenHost adds an entry, Close and CloseQuietly remove it. The parts of
// BlockReadInPieces work on copies of descriptor and position, so they stay out of this map.
std::unordered_map<int, OpenFile> openFiles;

// Null for a descriptor without an entry, the printer channel included. The pointer holds until
// that entry is erased.
OpenFile* Opened(const DosFile& file) {
    auto it = openFiles.find(file.fd);
    return it == openFiles.end() ? nullptr : &it->second;
}

// A write through one descriptor makes what any descriptor of the same file
// read ahead old.
void Written(const OpenFile& written) {
    // Only device and inode are filled in, because DropReadAhead compares nothing else.
    struct stat status {};
    status.st_dev = written.device;
    status.st_ino = written.inode;
    DropReadAhead(status);
}

const std::string& HostPathOf(const DosFile& file) {
    static const std::string none;
    auto it = openFiles.find(file.fd);
    return it == openFiles.end() ? none : it->second.hostPath;
}

// Ask while the entry still exists: the seam matches on the host path kept there.
bool Faulted(FileOp op, const DosFile& file, IoResult& code) {
    return TakeFileFault(op, HostPathOf(file), code);
}

// Ignores the result of close(). The printer channel is negative, so for it only the mark in file
// is reset.
void CloseQuietly(DosFile& file) {
    if (file.fd >= 0) {
        close(file.fd);
        openFiles.erase(file.fd);
    }
    file.fd = -1;
}

// b must already be in upper case, since only a is folded: "lpt1" equals "LPT1", but not the other
// way round.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 32) : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

bool NamesPrinter(std::string_view name) {
    return EqualsIgnoringCase(name, "LPT1") || EqualsIgnoringCase(name, "LPT1:") ||
           EqualsIgnoringCase(name, "PRN") || EqualsIgnoringCase(name, "PRN:");
}

// The channel opens its destination at the first byte printed.
IoResult OpenPrinter(DosFile& file) {
    file.fd = kPrinterChannel;
    return 0;
}

// Opens the file's host path with flags; kind is the operation for the seam.
IoResult OpenHost(DosFile& file, std::size_t recordSize, FileOp kind, int flags, bool readOnly) {
    // The old descriptor goes first, so an opening that fails leaves the file closed.
    CloseQuietly(file);
    // FileSize divides by the record size, so zero must not get through.
    file.recordSize = recordSize == 0 ? 1 : recordSize;
    if (file.isPrinter) return OpenPrinter(file);
    std::string path;
    IoResult code = HostPath(file.name, path);
    if (code != 0) return code;
    if (TakeFileFault(kind, path, code)) return code;
    // Only a regular file holds records: a folder, a pipe or a device is
    // refused, and opened without blocking, so that none can stop the program.
    struct stat status {};
    // Remembered before the open, because O_CREAT does not tell whether it made the file.
    bool exists = stat(path.c_str(), &status) == 0;
    // The read-only test comes before the open: O_TRUNC would empty the file at once, and root is
    // not stopped by permission bits.
    if (exists && (!S_ISREG(status.st_mode) || (!readOnly && IsReadOnlyFile(status))))
        return kAccessDenied;
    int fd = OpenRetrying(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0) return CodeForPathError(errno, path);
    // The path may have come to name something else since stat, so the descriptor itself is
    // examined, and its identity is the one kept.
    struct stat opened {};
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        close(fd);
        return kAccessDenied;
    }
    // O_NONBLOCK was needed only for the opening itself.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    openFiles[fd] = {path, readOnly, opened.st_dev, opened.st_ino, 0, ReadAhead{}};
    file.fd = fd;
    // A file made here must not vanish in a crash once its records are committed.
    if (!exists && (flags & O_CREAT) != 0) {
        // An existing file needs no such sync, as its directory entry is not new.
        IoResult synced = SyncDirectory(DirectoryOf(path));
        if (synced != 0) CloseQuietly(file);
        return synced;
    }
    return 0;
}

IoResult CodeOf(int error) { return error == 0 ? 0 : DosCodeFromErrno(error); }

// pwrite of all bytes, through interrupted and partial writes; 0 or the errno.
int WriteAt(int fd, off_t offset, const void* data, std::size_t size, std::size_t& done) {
    const char* bytes = static_cast<const char*>(data);
    // done is right on failure too: if 300 of 512 bytes are written before the disk is full, it is
    // 300 and ENOSPC is returned.
    done = 0;
    while (done < size) {
        ssize_t written = pwrite(fd, bytes + done, size - done, offset + static_cast<off_t>(done));
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(written);
    }
    return 0;
}

// Answers from the mode kept at opening. The host would report EBADF for such a write, which maps
// to 103, not open, instead of 5.
IoResult CheckWritable(const DosFile& file) {
    auto it = openFiles.find(file.fd);
    return it != openFiles.end() && it->second.readOnly ? kAccessDenied : 0;
}

}  // namespace

bool IsOpen(const DosFile& file) {
    return file.fd == kPrinterChannel || (file.fd >= 0 && openFiles.contains(file.fd));
}

// Compares identity rather than path, since two names can lead to one file.
void DropReadAhead(const struct stat& status) {
    for (auto& [fd, open] : openFiles)
        if (open.device == status.st_dev && open.inode == status.st_ino)
            ForgetReadAhead(open.ahead);
}

void Assign(DosFile& file, std::string_view dosName) {
    // An open file stays open: the caller closes it after binding it anew.
    file.name = Text(dosName);
    file.isPrinter = NamesPrinter(dosName);
}

IoResult Reset(DosFile& file, std::size_t recordSize, OpenMode mode) {
    bool readOnly = mode == OpenMode::ReadOnly;
    // Neither set of flags has O_CREAT, so a missing file is an error here.
    return OpenHost(file, recordSize, FileOp::Open, readOnly ? O_RDONLY : O_RDWR, readOnly);
}

IoResult Rewrite(DosFile& file, std::size_t recordSize) {
    return OpenHost(file, recordSize, FileOp::Create, O_RDWR | O_CREAT | O_TRUNC, false);
}

IoResult CreateNew(DosFile& file, std::size_t recordSize) {
    return OpenHost(file, recordSize, FileOp::Create, O_RDWR | O_CREAT | O_EXCL, false);
}

IoResult Close(DosFile& file) {
    if (!IsOpen(file)) return kFileNotOpen;
    // Looks at the descriptor, not at isPrinter, which Assign may have changed while the channel
    // was still open.
    if (file.fd == kPrinterChannel) {
        file.fd = -1;  // the channel stays open for the next print
        return PrinterFlush();
    }
    IoResult code = 0;
    // A fault planned here returns before close(), so the file stays open and registered.
    if (Faulted(FileOp::Close, file, code)) return code;
    // The descriptor is gone after close() even when it reports an error.
    int result = close(file.fd);
    code = result == 0 ? 0 : DosCodeFromErrno(errno);
    // The host may give this number out again, and an entry left behind would make a stale DosFile
    // count as open.
    openFiles.erase(file.fd);
    file.fd = -1;
    return code;
}

IoResult Seek(DosFile& file, std::int32_t record) {
    if (!IsOpen(file)) return kFileNotOpen;
    if (file.isPrinter) return kAccessDenied;
    IoResult code = 0;
    if (Faulted(FileOp::Seek, file, code)) return code;
    if (record < 0) return kSeekError;
    // Only the stored position moves; the file's length is not looked at. The product is formed in
    // off_t: record 20,000,000 of 128 bytes begins at 2,560,000,000, too much for a signed 32-bit
    // number.
    Opened(file)->position = static_cast<off_t>(record) * static_cast<off_t>(file.recordSize);
    return 0;
}

IoResult ReadRecord(DosFile& file, void* record) {
    std::size_t done = 0;
    IoResult code = BlockRead(file, record, file.recordSize, done);
    // BlockRead reports a short read as success. In a 300-byte file with 128-byte records the
    // third read gets 44 bytes and gives 100, and the position has still moved by those 44.
    if (code == 0 && done < file.recordSize) return kReadBeyondEnd;
    return code;
}

IoResult WriteRecord(DosFile& file, const void* record) {
    return BlockWrite(file, record, file.recordSize);
}

namespace {

// What every read asks first: an open file that is no printer, and the
// fault seam, one read for it.
IoResult StartRead(DosFile& file, OpenFile*& open) {
    if (!IsOpen(file)) return kFileNotOpen;
    if (file.isPrinter) return kAccessDenied;
    IoResult code = 0;
    if (Faulted(FileOp::Read, file, code)) return code;
    open = Opened(file);
    return 0;
}

}  // namespace

IoResult BlockRead(DosFile& file, void* buffer, std::size_t count, std::size_t& done) {
    done = 0;
    OpenFile* opened = nullptr;
    if (IoResult code = StartRead(file, opened); code != 0) return code;
    OpenFile& open = *opened;
    int error = ReadThrough(open.ahead, file.fd, open.position, buffer, count, done);
    // Advances on an error too, past the bytes that did arrive.
    open.position += static_cast<off_t>(done);
    return CodeOf(error);
}

IoResult BlockReadInPieces(DosFile& file, void* buffer, std::size_t count, std::size_t pieceSize,
                           const std::function<void(std::size_t, std::size_t)>& look,
                           std::size_t& done) {
    done = 0;
    // The fault seam is asked on the program's thread.
    OpenFile* opened = nullptr;
    if (IoResult code = StartRead(file, opened); code != 0) return code;
    OpenFile& open = *opened;
    // Rounded up: 1000 bytes in pieces of 400 make 3 pieces, the last of 200. A piece size of 0
    // makes none, and nothing is read.
    std::size_t pieces = pieceSize == 0 ? 0 : (count + pieceSize - 1) / pieceSize;
    auto sizeOf = [count, pieceSize](std::size_t piece) {
        return std::min(pieceSize, count - piece * pieceSize);
    };
    // Each part writes only its own element of these vectors, so they need no lock.
    std::vector<int> errors(pieces, 0);
    std::vector<std::size_t> read(pieces, 0);
    char* bytes = static_cast<char*>(buffer);
    const int fd = file.fd;
    const off_t start = open.position;
    const std::function<void(int)> work = [&](int part) {
        auto piece = static_cast<std::size_t>(part);
        std::size_t offset = piece * pieceSize, size = sizeOf(piece);
        errors[piece] =
            ReadAt(fd, start + static_cast<off_t>(offset), bytes + offset, size, read[piece]);
        // look may run on several threads at once, and may also see a whole piece that lies behind
        // a failed one and is not counted in done.
        if (errors[piece] == 0 && read[piece] == size) look(offset, size);
    };
    StartParts(static_cast<int>(pieces), work);
    // The parts refer to locals of this function and fill the vectors read below, so they must
    // have ended before the loop.
    FinishParts();
    int error = 0;
    // Joins the pieces in file order up to the first one not whole: 400, 150 and 0 bytes give done
    // 550. Errors of later pieces are ignored.
    for (std::size_t piece = 0; piece < pieces; ++piece) {
        done += read[piece];
        error = errors[piece];
        if (error != 0 || read[piece] < sizeOf(piece)) break;
    }
    open.position += static_cast<off_t>(done);
    // These reads went past ReadThrough, so the read-ahead state is told here where they ended.
    open.ahead.lastEnd = open.position;
    return CodeOf(error);
}

IoResult BlockWrite(DosFile& file, const void* buffer, std::size_t count) {
    if (!IsOpen(file)) return kFileNotOpen;
    if (file.isPrinter)
        return PrinterWrite(std::string_view(static_cast<const char*>(buffer), count));
    // A read-only file is refused before the seam is asked, so the refusal does not count as an
    // operation there.
    IoResult code = CheckWritable(file);
    if (code != 0 || Faulted(FileOp::Write, file, code)) return code;
    OpenFile& open = *Opened(file);
    // Must precede the write, which destroys the bytes to be kept.
    KeepForPowerCut(file.fd, open.hostPath, open.position, count);
    std::size_t done = 0;
    int error = WriteAt(file.fd, open.position, buffer, BytesToWrite(count), done);
    open.position += static_cast<off_t>(done);
    // Done after a failed write as well, since part of the bytes may have changed.
    Written(open);
    if (error == 0) CrashIfPlanned(FileOp::Write, open.hostPath);
    return CodeOf(error);
}

namespace {

// The length in bytes of an open file (no printer), as the size operation
// reads it.
IoResult ByteSize(DosFile& file, off_t& bytes) {
    bytes = 0;
    if (!IsOpen(file)) return kFileNotOpen;
    if (file.isPrinter) return kAccessDenied;
    IoResult code = 0;
    if (Faulted(FileOp::Size, file, code)) return code;
    struct stat status {};
    // Asks the descriptor, so the size is known even when the name is gone.
    if (fstat(file.fd, &status) != 0) return DosCodeFromErrno(errno);
    bytes = status.st_size;
    return 0;
}

}  // namespace

IoResult FileSize(DosFile& file, std::int32_t& records) {
    records = 0;
    off_t bytes = 0;
    if (IoResult code = ByteSize(file, bytes); code != 0) return code;
    // A partial record at the end is not counted: 300 bytes of 128-byte records are 2. Larger
    // counts than the result can hold are capped.
    off_t whole = bytes / static_cast<off_t>(file.recordSize);
    records = whole > std::numeric_limits<std::int32_t>::max()
                  ? std::numeric_limits<std::int32_t>::max()
                  : static_cast<std::int32_t>(whole);
    return 0;
}

IoResult StillAtItsName(DosFile& file, bool& same) {
    same = false;
    if (!IsOpen(file)) return kFileNotOpen;
    if (file.isPrinter) return kAccessDenied;
    IoResult code = 0;
    if (Faulted(FileOp::Size, file, code)) return code;
    const OpenFile& open = *Opened(file);
    struct stat status {};
    // Uses the path kept at opening, so an Assign since then does not matter. A vanished name is
    // an answer, not an error: same stays false with code 0.
    if (stat(open.hostPath.c_str(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR ? 0 : DosCodeFromErrno(errno);
    same = status.st_dev == open.device && status.st_ino == open.inode;
    return 0;
}

IoResult Eof(DosFile& file, bool& atEnd) {
    // Stays true on failure, so a loop that runs until the end also stops then.
    atEnd = true;
    off_t bytes = 0;
    if (IoResult code = ByteSize(file, bytes); code != 0) return code;
    atEnd = Opened(file)->position >= bytes;
    return 0;
}

IoResult Truncate(DosFile& file) {
    if (!IsOpen(file)) return kFileNotOpen;
    if (file.isPrinter) return kAccessDenied;
    IoResult code = CheckWritable(file);
    if (code != 0 || Faulted(FileOp::Truncate, file, code)) return code;
    OpenFile& open = *Opened(file);
    int result;
    do {
        // A position beyond the end lengthens the file with zero bytes instead of cutting it.
        result = ftruncate(file.fd, open.position);
    } while (result != 0 && errno == EINTR);
    Written(open);
    return result == 0 ? 0 : DosCodeFromErrno(errno);
}

IoResult Erase(DosFile& file) {
    if (file.isPrinter) return kAccessDenied;
    std::string path;
    IoResult code = HostPath(file.name, path);
    if (code != 0 || TakeFileFault(FileOp::Erase, path, code)) return code;
    struct stat status {};
    // lstat looks at a symbolic link itself, which is also what unlink removes.
    if (lstat(path.c_str(), &status) != 0) return CodeForPathError(errno, path);
    // unlink asks for rights on the folder, not on the file, so the read-only rule has to be
    // applied here.
    if (S_ISDIR(status.st_mode) || IsReadOnlyFile(status)) return kAccessDenied;
    return unlink(path.c_str()) == 0 ? 0 : CodeForPathError(errno, path);
}

IoResult Commit(DosFile& file) {
    if (!IsOpen(file)) return kFileNotOpen;
    if (file.isPrinter) return PrinterFlush();
    IoResult code = 0;
    if (Faulted(FileOp::Sync, file, code)) return code;
    int result;
    do {
        result = fdatasync(file.fd);
    } while (result != 0 && errno == EINTR);
    // A device or pipe has nothing to put on a disk.
    if (result != 0 && errno == EINVAL) return 0;
    if (result != 0) return DosCodeFromErrno(errno);
    // The kept old bytes are forgotten before a planned crash, so that crash cannot undo writes
    // already synced.
    SyncedForPowerCut(HostPathOf(file));
    CrashIfPlanned(FileOp::Sync, HostPathOf(file));
    return 0;
}

void FileExists(std::string_view dosName, bool& exists, IoResult& code) {
    DosFile file;
    Assign(file, dosName);
    // Opening is the test, so a read-only file or a folder gives exists false with code 5. A
    // printer name counts as existing.
    code = Reset(file, 1, OpenMode::ReadWrite);
    exists = code == 0;
    if (exists)
        Close(file);
    else if (code == kFileNotFound)
        code = 0;
}

}  // namespace platform
