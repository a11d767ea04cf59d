// DOS-style files of fixed-size records. Every operation returns its I/O
// result code: 0 success, 2 not found, 3 path not found, 4 too many open
// files, 5 access denied, 15 invalid drive, 100 read beyond the end, 101 disk
// full, 103 not open, 150 + n device error n.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace platform {

using IoResult = std::int16_t;

// The I/O result codes the program names.
constexpr IoResult kFileNotFound = 2;
constexpr IoResult kPathNotFound = 3;
constexpr IoResult kTooManyOpenFiles = 4;
constexpr IoResult kAccessDenied = 5;
constexpr IoResult kInvalidDrive = 15;
constexpr IoResult kReadBeyondEnd = 100;
constexpr IoResult kDiskFull = 101;
constexpr IoResult kFileNotOpen = 103;
constexpr IoResult kDeviceError = 150;  // + the number of the critical device error
constexpr IoResult kWriteProtected = 150;
constexpr IoResult kUnknownUnit = 151;
constexpr IoResult kDeviceNotReady = 152;
constexpr IoResult kOutOfPaper = 159;
constexpr IoResult kDeviceWriteFault = 160;

struct DosFile {
    Text name;    // the name as assigned, DOS view
    int fd = -1;  // host descriptor while open
    std::size_t recordSize = 128;
    bool isPrinter = false;  // assigned to LPT1
};

enum class OpenMode { ReadWrite, ReadOnly };

// Binds the file to a name; the name is resolved when the file is opened.
// "LPT1", "LPT1:" and "PRN" (any case) name the printer: opening it opens
// the printer channel, writes go there, closing leaves the channel open.
void Assign(DosFile& file, std::string_view dosName);
// Opens an existing file. Only a regular file opens: a folder, a pipe or a
// device gives 5 at once, without waiting for anything.
IoResult Reset(DosFile& file, std::size_t recordSize, OpenMode mode = OpenMode::ReadWrite);
// Creates the file, or empties an existing one. A file without any write
// permission counts as read-only (5) for every user, root included.
IoResult Rewrite(DosFile& file, std::size_t recordSize);
// Creates the file only if it does not exist yet (5 if it appeared meanwhile).
IoResult CreateNew(DosFile& file, std::size_t recordSize);
IoResult Close(DosFile& file);
// Whether the file is open; a copy of a DosFile closed since counts as closed.
bool IsOpen(const DosFile& file);
// Positions at a record number (0-based).
IoResult Seek(DosFile& file, std::int32_t record);
// One record at the current position; 100 when the file ends before it is whole.
IoResult ReadRecord(DosFile& file, void* record);
IoResult WriteRecord(DosFile& file, const void* record);
// Up to count bytes; done tells how many moved.
IoResult BlockRead(DosFile& file, void* buffer, std::size_t count, std::size_t& done);
// The same in pieces of pieceSize bytes, read side by side on the helpers
// (platform/workers.h): each piece read whole goes to look(offset, size),
// its place in buffer, on the thread that read it. The bytes, done, the
// position and the result are those of one read, which stops at the first
// piece that is not read whole.
IoResult BlockReadInPieces(DosFile& file, void* buffer, std::size_t count, std::size_t pieceSize,
                           const std::function<void(std::size_t, std::size_t)>& look,
                           std::size_t& done);
IoResult BlockWrite(DosFile& file, const void* buffer, std::size_t count);
// Whole records in the file.
IoResult FileSize(DosFile& file, std::int32_t& records);
IoResult Eof(DosFile& file, bool& atEnd);
// Whether the open file is still the one its name leads to (the same device
// and inode, a symbolic link followed): false once another file has taken
// its place or its name is gone.
IoResult StillAtItsName(DosFile& file, bool& same);
// Cuts the file at the current position.
IoResult Truncate(DosFile& file);
// Whether the named file can be opened for reading and writing: exists with
// code 0, missing with code 0, or the code of a place that cannot be examined.
void FileExists(std::string_view dosName, bool& exists, IoResult& code);
// Deletes the (closed) file.
IoResult Erase(DosFile& file);
// Puts what was written onto the disk (fdatasync).
IoResult Commit(DosFile& file);
// Replaces the whole content of the named file safely: a new file beside it
// is written with the old file's owner, group and permission bits (as far as
// this user may), synced and renamed over it, then the directory is synced. A
// symbolic link is followed: the file it names is replaced, in its folder. On
// any failure before the rename the old file is untouched and the new one
// removed. In a folder this user may not write, a file he may write is
// overwritten in place and synced. replaced tells, also on failure, whether
// the new content has taken the old one's place (a failure after it: the
// sync of the folder). A file still open on the old content keeps reading
// the old content: reopen it. Content that must be the old or the new whole
// at every moment refuses the overwrite in place (5 in such a folder).
enum class InPlace { Allowed, Refused };
IoResult ReplaceFile(std::string_view dosName, const void* data, std::size_t size,
                     bool* replaced = nullptr, InPlace inPlace = InPlace::Allowed);
// ReplaceFile on the file's assigned name; once the new content has taken
// the old one's place, the file, open or not, is opened on it again (read
// and write, recordSize). The code of the replacement, else that of the new
// opening; replaced and inPlace as for ReplaceFile.
IoResult ReplaceAndReopen(DosFile& file, const void* data, std::size_t size, std::size_t recordSize,
                          bool* replaced = nullptr, InPlace inPlace = InPlace::Allowed);
// Creates the named file with the whole content: written and synced under a
// temporary name, it gets its name only when complete, and never replaces a
// file of that name that appeared meanwhile (5). On failure no file is left.
IoResult CreateWholeFile(std::string_view dosName, const void* data, std::size_t size);

// One program per data directory: an exclusive advisory lock on the
// directory that holds lockFile (DOS view), or on lockFile itself where the
// directory takes none, held until the next call or the end of the process.
// Code 0 when taken, code 0 with alreadyLocked when another program holds
// it, another code when the directory is missing or the lock file cannot be
// made. A call for another directory lets the previous lock go whatever it
// finds. A lock newly taken removes the temporary files that ended programs
// left in the directory of the files for which isDataFile holds (given the
// name without directory).
IoResult LockDataDirectory(std::string_view lockFile, bool (*isDataFile)(std::string_view name),
                           bool& alreadyLocked);
// Whether a program holds that lock now; looking takes no lock, so it never
// stands in the way of a program starting at that moment.
IoResult DataDirectoryInUse(std::string_view lockFile, bool& inUse);

// ---- test seam ----
enum class FileOp { Open, Create, Close, Seek, Read, Write, Size, Truncate, Erase, Sync, Rename };
// Makes the (skip + 1)-th next operation op on a file whose host path
// contains pathPart fail with code, once or, with sticky, from then on.
void InjectFileFault(FileOp op, IoResult code, std::string_view pathPart = {}, int skip = 0,
                     bool sticky = false);
// Makes the process end at once with status kCrashStatus, as a power cut
// would, right after the (skip + 1)-th next successful operation op (Write
// or Sync) on a file whose host path contains pathPart. For tests that run
// the write in a child process and look at the files it leaves.
void InjectCrashAfter(FileOp op, std::string_view pathPart, int skip = 0);
constexpr int kCrashStatus = 99;
// Numbered faults for a harness that tries every operation of a write path in
// turn: every operation that asks the seam counts, from 1 after this call.
void StartCountingFileOps();
// Operations counted so far.
int CountedFileOps();
// Makes counted operation k fail with code; with persistent, every one from
// k on, until the faults are cleared.
void InjectFaultAtOp(int k, IoResult code, bool persistent);
// Ends the process at once with status kCrashStatus at counted operation k,
// before it takes place; with torn, a write there puts the first half of its
// bytes onto the disk first, as a power cut in the middle of it would. With
// powerCut, every record write not yet synced is undone first, as the disk
// would lose it.
void InjectCrashAtOp(int k, bool torn, bool powerCut = false);
// Ends the process now as the planned crash would, for a crash after the
// last operation.
[[noreturn]] void CrashAtOnce();
// The kind of counted operation k, when counting has seen it.
bool CountedFileOp(int k, FileOp& op);
void ClearFileFaults();

// Maps a host errno onto the DOS code.
IoResult DosCodeFromErrno(int error);

}  // namespace platform
