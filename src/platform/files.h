// DOS-style files of fixed-size records. Every operation returns its I/O
// result code: 0 success, 2 not found, 3 path not found, 4 too many open
// files, 5 access denied, 15 invalid drive, 100 read beyond the end, 101 disk
// full, 103 not open, 150 + n device error n.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace platform {

using IoResult = std::int16_t;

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
// Opens an existing file.
IoResult Reset(DosFile& file, std::size_t recordSize, OpenMode mode = OpenMode::ReadWrite);
// Creates the file, or empties an existing one. A file without any write
// permission counts as read-only (5) for every user, root included.
IoResult Rewrite(DosFile& file, std::size_t recordSize);
// Creates the file only if it does not exist yet (5 if it appeared meanwhile).
IoResult CreateNew(DosFile& file, std::size_t recordSize);
IoResult Close(DosFile& file);
// Positions at a record number (0-based).
IoResult Seek(DosFile& file, std::int32_t record);
// One record at the current position; 100 when the file ends before it is whole.
IoResult ReadRecord(DosFile& file, void* record);
IoResult WriteRecord(DosFile& file, const void* record);
// Up to count bytes; done tells how many moved.
IoResult BlockRead(DosFile& file, void* buffer, std::size_t count, std::size_t& done);
IoResult BlockWrite(DosFile& file, const void* buffer, std::size_t count);
// Whole records in the file.
IoResult FileSize(DosFile& file, std::int32_t& records);
IoResult Eof(DosFile& file, bool& atEnd);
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
// is written, synced and renamed over it, then the directory is synced. On
// any failure the old file is untouched and the new one removed. A file
// still open on the old content keeps reading the old content: reopen it.
// A failure of the final directory sync comes after the rename: replaced,
// when given, tells whether the new content is in place.
IoResult ReplaceFile(std::string_view dosName, const void* data, std::size_t size,
                     bool* replaced = nullptr);

// One program per data directory: an exclusive lock on a lock file there,
// held until the next call or the end of the process. Code 0 when taken,
// code 0 with alreadyLocked when another program holds it, another code when
// the lock file cannot be made. A call for another directory lets the
// previous lock go whatever it finds.
IoResult LockDataDirectory(std::string_view dosDirectory, bool& alreadyLocked);

// ---- test seam ----
enum class FileOp { Open, Create, Close, Seek, Read, Write, Size, Truncate, Erase, Sync, Rename };
// Makes the (skip + 1)-th next operation op on a file whose host path
// contains pathPart fail with code, once or, with sticky, from then on.
void InjectFileFault(FileOp op, IoResult code, std::string_view pathPart = {}, int skip = 0,
                     bool sticky = false);
void ClearFileFaults();

// Maps a host errno onto the DOS code.
IoResult DosCodeFromErrno(int error);

}  // namespace platform
