/*
 * Runs the DOS-style file layer against real files in a temporary directory and checks the DOS
 * codes it returns, 0 meaning success. A DosFile is given a name, opened with a record size and
 * then moved through by record number; whole-file calls create or replace a file by name alone.
 * Failures that are hard to provoke come from InjectFileFault, whose faults are shared by the
 * whole process until they fire or are cleared. Tests that need another user, a killed program or
 * a rival lock holder fork a child and judge it by its exit status or a pipe. Counting directory
 * entries shows whether temporary files were left behind.
 */
#include "platform/files/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "store/books_location.h"
#include "support/test_support.h"

namespace {

using platform::DosFile;
using platform::FileOp;
using platform::IoResult;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// The lock of a data directory (DOS view, ending in a separator or empty).
IoResult LockDirectory(const std::string& directory, bool& locked) {
    // The code and the flag answer different questions: a lock held by another program is code 0
    // with locked true, and the lock is ours only with code 0 and locked false. IsDataFileName
    // limits which leftover files may be removed on the way.
    return platform::LockDataDirectory(store::LockFileName(directory), store::IsDataFileName,
                                       locked);
}

// Each number fills its 72 bytes with one letter, so Record(2) is all C and a record read from the
// wrong place shows at once.
std::string Record(int n) { return std::string(72, static_cast<char>('A' + n)); }

class Files : public ::testing::Test {
  protected:
    // Faults are global, and a sticky or unused one would hit the next test.
    void TearDown() override { platform::ClearFileFaults(); }
    // Made anew for each test, which names its files relative to it; the entry counts rely on it
    // starting empty.
    TempDir dir;
};

// Several host errors share one DOS code, such as EACCES, EISDIR and EEXIST on 5, so the mapping
// cannot be turned back. EXPECT lets the table run on after a mismatch, and the errno in the
// message tells which row it was.
TEST(FileCodes, HostErrorsMapOntoDosCodes) {
    struct Case {
        int error;
        IoResult code;
    } cases[] = {{0, 0},        {ENOENT, 2},   {ENOTDIR, 3},  {EMFILE, 4},  {ENFILE, 4},
                 {EACCES, 5},   {EPERM, 5},    {EROFS, 150},  {EISDIR, 5},  {EEXIST, 5},
                 {ENOMEM, 8},   {ENOSPC, 101}, {EDQUOT, 101}, {EBADF, 103}, {ENXIO, 152},
                 {EAGAIN, 152}, {EIO, 160},    {EPIPE, 160},  {EPROTO, 162}};
    for (const Case& c : cases)
        EXPECT_EQ(platform::DosCodeFromErrno(c.error), c.code) << "errno " << c.error;
}

TEST_F(Files, RecordsRoundTripAndTheEndGives100) {
    DosFile file;
    platform::Assign(file, "FINORAK.B93");
    ASSERT_EQ(platform::Rewrite(file, 72), 0);
    for (int n = 0; n < 11; ++n) ASSERT_EQ(platform::WriteRecord(file, Record(n).data()), 0);
    // The file is now 11 * 72 + 5 = 797 bytes long, ending in a piece of a record.
    ASSERT_EQ(platform::BlockWrite(file, "12345", 5), 0);

    std::int32_t records = -1;
    EXPECT_EQ(platform::FileSize(file, records), 0);
    EXPECT_EQ(records, 11);  // the 5 bytes behind the last record do not count

    std::string buffer(72, '\0');
    ASSERT_EQ(platform::Seek(file, 7), 0);
    EXPECT_EQ(platform::ReadRecord(file, buffer.data()), 0);
    EXPECT_EQ(buffer, Record(7));
    // Five bytes remain at this position, too few for a record, so the read reports the end
    // instead of a short record.
    ASSERT_EQ(platform::Seek(file, 11), 0);
    EXPECT_EQ(platform::ReadRecord(file, buffer.data()), 100);
    // Seeking beyond the end is allowed; only the read that follows gives 100.
    ASSERT_EQ(platform::Seek(file, 40), 0);
    EXPECT_EQ(platform::ReadRecord(file, buffer.data()), 100);
    bool atEnd = false;
    EXPECT_EQ(platform::Eof(file, atEnd), 0);
    EXPECT_TRUE(atEnd);

    // Overwriting keeps the size; truncating cuts at the position.
    ASSERT_EQ(platform::Seek(file, 2), 0);
    ASSERT_EQ(platform::WriteRecord(file, Record(20).data()), 0);
    ASSERT_EQ(platform::Seek(file, 4), 0);
    EXPECT_EQ(platform::Eof(file, atEnd), 0);
    EXPECT_FALSE(atEnd);
    // Cuts at record 4, so 4 * 72 = 288 bytes stay and the odd bytes at the end go too.
    ASSERT_EQ(platform::Truncate(file), 0);
    EXPECT_EQ(platform::Commit(file), 0);
    EXPECT_EQ(platform::Close(file), 0);
    EXPECT_EQ(ReadFile("FINORAK.B93"), Record(0) + Record(1) + Record(20) + Record(3));

    // The name survives Close, so the same variable can be opened again without another Assign.
    ASSERT_EQ(platform::Reset(file, 72, platform::OpenMode::ReadOnly), 0);
    std::size_t done = 0;
    std::string block(500, '\0');
    EXPECT_EQ(platform::BlockRead(file, block.data(), block.size(), done), 0);
    // A block read that meets the end is no error: it asked for 500 bytes, got 288 and still
    // returned 0. The caller has to look at done.
    EXPECT_EQ(done, 4u * 72);
    EXPECT_EQ(platform::WriteRecord(file, Record(0).data()), 5);  // opened for reading only
    EXPECT_EQ(platform::Close(file), 0);
}

TEST_F(Files, OperationsOnAClosedFileGive103) {
    // Assign only sets the name; until an open succeeds, each operation below must answer 103.
    DosFile file;
    platform::Assign(file, "X.DAT");
    char byte = 0;
    std::size_t done = 0;
    std::int32_t records = 0;
    bool atEnd = false;
    EXPECT_EQ(platform::Close(file), 103);
    EXPECT_EQ(platform::Seek(file, 0), 103);
    EXPECT_EQ(platform::ReadRecord(file, &byte), 103);
    EXPECT_EQ(platform::WriteRecord(file, &byte), 103);
    EXPECT_EQ(platform::BlockRead(file, &byte, 1, done), 103);
    EXPECT_EQ(platform::BlockWrite(file, &byte, 1), 103);
    EXPECT_EQ(platform::FileSize(file, records), 103);
    EXPECT_EQ(platform::Eof(file, atEnd), 103);
    EXPECT_EQ(platform::Truncate(file), 103);
    EXPECT_EQ(platform::Commit(file), 103);
    ASSERT_EQ(platform::Rewrite(file, 1), 0);
    // The copy refers to the same open file, so closing the original closes it for the copy as
    // well. Otherwise the copy could go on using a descriptor number that the system may hand to
    // another file.
    DosFile copy = file;
    EXPECT_EQ(platform::Close(file), 0);
    EXPECT_EQ(platform::Close(file), 103);
    EXPECT_EQ(platform::Seek(copy, 0), 103);
    EXPECT_EQ(platform::ReadRecord(copy, &byte), 103);
    EXPECT_EQ(platform::Close(copy), 103);
}

TEST_F(Files, OpeningTellsMissingFileFromMissingDirectory) {
    std::filesystem::create_directory("DATEN");
    WriteFile("DATEN/FEST.STD", "x");
    // Root may write a file regardless of its mode, so the refusals with 5 below cannot be left to
    // the system's open alone.
    chmod("DATEN/FEST.STD", 0444);
    struct Case {
        const char* name;
        platform::OpenMode mode;
        IoResult code;
    } cases[] = {
        {"DATEN\\FINORAK.STD", platform::OpenMode::ReadWrite, 2},
        {"FEHLT\\FINORAK.STD", platform::OpenMode::ReadWrite, 3},
        {"DATEN\\FEST.STD\\X", platform::OpenMode::ReadWrite, 3},
        {"Q:\\FINORAK.STD", platform::OpenMode::ReadWrite, 15},
        {"DATEN\\FEST.STD", platform::OpenMode::ReadWrite, 5},  // read-only, even for root
        {"DATEN\\FEST.STD", platform::OpenMode::ReadOnly, 0},
        {"DATEN", platform::OpenMode::ReadOnly, 5},
    };
    // The cases separate a missing file (2) from a missing directory or a file used as one (3), an
    // unknown drive (15) and a refused access (5).
    for (const Case& c : cases) {
        DosFile file;
        platform::Assign(file, c.name);
        EXPECT_EQ(platform::Reset(file, 1, c.mode), c.code) << c.name;
        platform::Close(file);
    }
    DosFile readOnly;
    platform::Assign(readOnly, "DATEN\\FEST.STD");
    EXPECT_EQ(platform::Rewrite(readOnly, 1), 5);
    // On POSIX, deleting depends on the folder's rights and not on the file's, yet a read-only
    // file must still answer 5 here, as under DOS.
    EXPECT_EQ(platform::Erase(readOnly), 5);
    EXPECT_EQ(ReadFile("DATEN/FEST.STD"), "x");
}

TEST_F(Files, CreateNewNeverReplacesAFile) {
    WriteFile("FINORAK.STD", "old master data");
    DosFile file;
    platform::Assign(file, "FINORAK.STD");
    EXPECT_EQ(platform::CreateNew(file, 4476), 5);
    EXPECT_EQ(ReadFile("FINORAK.STD"), "old master data");

    // The mode of a new file depends on the process-wide umask, so it is pinned: 0666 without 022
    // gives 0644. The old mask is put back at the end.
    mode_t mask = umask(022);
    platform::Assign(file, "FINORAK.B93");
    ASSERT_EQ(platform::CreateNew(file, 72), 0);
    EXPECT_EQ(platform::Close(file), 0);
    struct stat status {};
    ASSERT_EQ(stat("FINORAK.B93", &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
    umask(mask);
}

TEST_F(Files, CreateWholeFileNamesOnlyACompleteFileAndNeverReplacesOne) {
    WriteFile("FINORAK.STD", "old master data");
    EXPECT_EQ(platform::CreateWholeFile("FINORAK.STD", "new", 3), 5);
    EXPECT_EQ(ReadFile("FINORAK.STD"), "old master data");
    // A link that leads nowhere still occupies its name, so creating through it is refused as
    // well, and "nowhere" does not come into being.
    std::filesystem::create_symlink("nowhere", "FINORAK.B93");
    EXPECT_EQ(platform::CreateWholeFile("FINORAK.B93", "new", 3), 5);
    // Just the master data file and the link: the refused calls left no temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);

    EXPECT_EQ(platform::CreateWholeFile("FINORAK.B94", "record", 6), 0);
    EXPECT_EQ(ReadFile("FINORAK.B94"), "record");
    EXPECT_EQ(platform::CreateWholeFile("FEHLT\\FINORAK.B94", "x", 1), 3);
    // The sync fails after the bytes are written but before the file has its name, so the call
    // must return the fault's code and clear up after itself. The count of 3 below covers
    // FINORAK.STD, the link and FINORAK.B94.
    platform::InjectFileFault(FileOp::Sync, 101, "FINORAK.B95");
    EXPECT_EQ(platform::CreateWholeFile("FINORAK.B95", "x", 1), 101);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 3);
}

// A program killed while it creates a file leaves no file under the name;
// what it left beside it goes when the next program takes the lock.
TEST_F(Files, AKilledCreationLeavesNoFileAndItsRemainsGoAtTheNextLock) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The file-size limit ends the process in the middle of the write.
        signal(SIGXFSZ, SIG_DFL);
        // The content of 4476 bytes runs past this limit of 100, which raises SIGXFSZ.
        rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string content(4476, 'm');
        platform::CreateWholeFile("FINORAK.STD", content.data(), content.size());
        // Reached only if the limit did not end the child; the check for the signal below then
        // fails.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    EXPECT_FALSE(std::filesystem::exists("FINORAK.STD"));

    // Remains of ended programs go, those of a running one and other files stay.
    std::string dead = std::to_string(child);
    // A leftover is named after its data file, then ".~", the process number, "-" and a counter.
    // The first name fits and its process has ended, so it goes. The others stay: process 1 is
    // running, NOTIZ is no data file, and the last two lack a numeric counter.
    for (const std::string& name : std::vector<std::string>{
             "FINORAK.B93.~" + dead + "-7", "finorak.std.~1-2", "NOTIZ.~" + dead + "-1",
             "FINORAK.STD.~" + dead, "FINORAK.STD.~" + dead + "-x"})
        WriteFile(name, "x");
    // The five files written here and the one the killed child left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 6);
    bool locked = true;
    ASSERT_EQ(LockDirectory("", locked), 0);
    ASSERT_FALSE(locked);
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"finorak.std.~1-2", "NOTIZ.~" + dead + "-1",
                                           "FINORAK.STD.~" + dead, "FINORAK.STD.~" + dead + "-x"}));
}

// Only a regular file holds records; a pipe or a device must neither be used
// nor stop the program in its open.
TEST_F(Files, WhatIsNoRegularFileIsRefused) {
    // Opening a pipe for reading normally blocks until a writer comes, so a plain open would hang
    // the test here.
    ASSERT_EQ(mkfifo("FINORAK.STD", 0600), 0);
    std::filesystem::create_symlink("/dev/zero", "FINORAK.B93");
    std::filesystem::create_directory("FINORAK.B94");
    for (const char* name : {"FINORAK.STD", "FINORAK.B93", "FINORAK.B94"}) {
        DosFile file;
        platform::Assign(file, name);
        EXPECT_EQ(platform::Reset(file, 72, platform::OpenMode::ReadOnly), 5) << name;
        EXPECT_EQ(platform::Reset(file, 72), 5) << name;
        EXPECT_EQ(platform::Rewrite(file, 72), 5) << name;
        EXPECT_EQ(platform::ReplaceFile(name, "x", 1), 5) << name;
        // None of the refused opens may leave the file half open.
        EXPECT_EQ(platform::Close(file), 103) << name;
    }
}

TEST_F(Files, RewriteEmptiesAndEraseDeletes) {
    WriteFile("FINORAK.B93", "old bookings");
    DosFile file;
    // The lower-case name must find the existing upper-case file; otherwise Rewrite would make a
    // second file beside it and the old bookings would remain.
    platform::Assign(file, "finorak.b93");
    ASSERT_EQ(platform::Rewrite(file, 72), 0);
    EXPECT_EQ(platform::Close(file), 0);
    EXPECT_EQ(ReadFile("FINORAK.B93"), "");
    EXPECT_EQ(platform::Erase(file), 0);
    EXPECT_FALSE(std::filesystem::exists("FINORAK.B93"));
    EXPECT_EQ(platform::Erase(file), 2);
}

TEST_F(Files, ReplaceFileWritesTheNewContentWhole) {
    WriteFile("FINORAK.STD", "old");
    chmod("FINORAK.STD", 0640);
    // Owned by another user, where the test may give it away (as root).
    bool otherOwner = chown("FINORAK.STD", 65534, 65534) == 0;
    DosFile open;
    platform::Assign(open, "FINORAK.STD");
    // Kept open across the replacement, to show further down that the old file is swapped out and
    // not overwritten.
    ASSERT_EQ(platform::Reset(open, 3), 0);

    std::string content(4476, 'm');
    EXPECT_EQ(platform::ReplaceFile("FINORAK.STD", content.data(), content.size()), 0);
    EXPECT_EQ(ReadFile("FINORAK.STD"), content);
    struct stat status {};
    ASSERT_EQ(stat("FINORAK.STD", &status), 0);
    // The new file takes over the old one's mode, and its owner and group where the test was able
    // to change them.
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    if (otherOwner) {
        EXPECT_EQ(status.st_uid, 65534u);
        EXPECT_EQ(status.st_gid, 65534u);
    }
    // A descriptor on the old file still sees the old content.
    char old[4] = {};
    EXPECT_EQ(platform::ReadRecord(open, old), 0);
    EXPECT_STREQ(old, "old");
    platform::Close(open);

    // Without an old file, replacing simply creates one.
    EXPECT_EQ(platform::ReplaceFile("NEU.STD", "n", 1), 0);
    EXPECT_EQ(ReadFile("NEU.STD"), "n");
    EXPECT_EQ(platform::ReplaceFile("FEHLT\\NEU.STD", "n", 1), 3);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);
}

// Each case breaks one step of the replacement: making the temporary file, filling it, syncing,
// closing and renaming it. In each the old content must survive byte for byte. The rename fails
// with 160 and not 5, because a rename refused with 5 makes ReplaceFile write in place.
TEST_F(Files, ReplaceFileThatFailsLeavesTheOldFileAndNoTemporary) {
    struct Case {
        FileOp op;
        IoResult code;
    } cases[] = {{FileOp::Create, 4},
                 {FileOp::Write, 101},
                 {FileOp::Sync, 160},
                 {FileOp::Close, 160},
                 {FileOp::Rename, 160}};
    std::string old(4476, '\0');
    // The step of 7 runs through all 256 byte values before it repeats, so bytes that are lost or
    // shifted show up.
    for (int i = 0; i < 4476; ++i) old[i] = static_cast<char>(i * 7);
    WriteFile("FINORAK.STD", old);
    for (const Case& c : cases) {
        platform::InjectFileFault(c.op, c.code, "FINORAK.STD");
        std::string content(4476, 'n');
        EXPECT_EQ(platform::ReplaceFile("FINORAK.STD", content.data(), content.size()), c.code)
            << static_cast<int>(c.op);
        EXPECT_EQ(ReadFile("FINORAK.STD"), old);
        // Only FINORAK.STD itself, so the temporary file went with the failure.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
        platform::ClearFileFaults();
    }
}

// Folders that share one master data file through links keep sharing it.
TEST_F(Files, ReplaceFileWritesThroughALink) {
    std::filesystem::create_directory("gemeinsam");
    std::filesystem::create_directory("buch");
    WriteFile("gemeinsam/FINORAK.STD", "old");
    std::filesystem::create_symlink("../gemeinsam/FINORAK.STD", "buch/zwischen");
    // Two links in a row, each read relative to its own folder: FINORAK.STD leads to zwischen and
    // that to the file in gemeinsam. Renaming over the first link would replace it with a private
    // copy and end the sharing.
    std::filesystem::create_symlink("zwischen", "buch/FINORAK.STD");
    EXPECT_EQ(platform::ReplaceFile("BUCH\\FINORAK.STD", "new", 3), 0);
    EXPECT_TRUE(std::filesystem::is_symlink("buch/FINORAK.STD"));
    EXPECT_EQ(ReadFile("gemeinsam/FINORAK.STD"), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("gemeinsam"), {}), 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("buch"), {}), 2);
}

// A failure after the rename leaves the new content in place and says so.
TEST_F(Files, ReplaceFileTellsWhenTheNewContentIsInPlace) {
    WriteFile("FINORAK.STD", "old");
    // Set to the opposite of what is expected, so the check also proves that the failed call wrote
    // the flag.
    bool replaced = true;
    platform::InjectFileFault(FileOp::Write, 101, "FINORAK.STD");
    EXPECT_EQ(platform::ReplaceFile("FINORAK.STD", "new", 3, &replaced), 101);
    EXPECT_FALSE(replaced);
    // The second sync is the folder's, after the rename.
    platform::InjectFileFault(FileOp::Sync, 160, {}, 1);
    // An empty path matches any file, and the skip of 1 lets the new file's own sync pass. The
    // code is an error although the new content is in place, so callers must go by replaced to
    // know which content the name holds.
    EXPECT_EQ(platform::ReplaceFile("FINORAK.STD", "new", 3, &replaced), 160);
    EXPECT_TRUE(replaced);
    EXPECT_EQ(ReadFile("FINORAK.STD"), "new");
}

// The file comes back open on the new content only once that has replaced
// the old one.
TEST_F(Files, ReplaceAndReopenOpensTheFileOnTheNewContent) {
    WriteFile("FINORAK.B93", "old1old2");
    DosFile file;
    platform::Assign(file, "FINORAK.B93");
    ASSERT_EQ(platform::Reset(file, 4), 0);
    char record[7] = {};
    bool replaced = true;
    platform::InjectFileFault(FileOp::Write, 101, "FINORAK.B93");
    EXPECT_EQ(platform::ReplaceAndReopen(file, "new1", 4, 4, &replaced), 101);
    EXPECT_FALSE(replaced);
    // The failed replacement left the file open on the old content with its record size of 4, so
    // record 1 is "old2".
    ASSERT_EQ(platform::Seek(file, 1), 0);
    EXPECT_EQ(platform::ReadRecord(file, record), 0);
    EXPECT_STREQ(record, "old2");

    // Reopens with a record size of 6 in place of 4: the twelve bytes are now "new1ne" and
    // "w2new3", and record 1 is the second.
    EXPECT_EQ(platform::ReplaceAndReopen(file, "new1new2new3", 12, 6, &replaced), 0);
    EXPECT_TRUE(replaced);
    ASSERT_EQ(platform::Seek(file, 1), 0);
    EXPECT_EQ(platform::ReadRecord(file, record), 0);
    EXPECT_STREQ(record, "w2new3");

    // The replacement succeeds and only the reopening fails. The caller gets the error, replaced
    // says the new content is on disk, and the file is closed.
    platform::InjectFileFault(FileOp::Open, 5, "FINORAK.B93");
    EXPECT_EQ(platform::ReplaceAndReopen(file, "x", 1, 1, &replaced), 5);
    EXPECT_TRUE(replaced);
    EXPECT_EQ(ReadFile("FINORAK.B93"), "x");
    EXPECT_EQ(platform::Close(file), 103);
}

// As another user than the folder's owner (the test runs as root and gives
// its rights away in a child): books in a folder he may only read.
TEST_F(Files, AFolderTheUserMayNotWrite) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    // The child under another user has to be able to pass through the temporary directory.
    chmod(".", 0755);
    std::filesystem::create_directory("fest");
    // One byte longer than the replacement, so writing over it in place must also shorten the
    // file.
    WriteFile("fest/FINORAK.STD", std::string(4477, 'o'));
    WriteFile("fest/FINORAK.B93", Record(0));
    // The user owns this file but may create nothing beside it. A temporary file is therefore
    // impossible, and replacing works only by writing in place.
    ASSERT_EQ(chown("fest/FINORAK.STD", 65534, 65534), 0);
    // A folder he may not list is locked through a lock file of its own, and
    // one where that file cannot be made says so.
    std::filesystem::create_directory("blind");
    std::filesystem::create_directory("zu");
    // Mode 0333 allows creating and entering but not listing; 0111 allows entering only, so no
    // lock file can be made there.
    chmod("blind", 0333);
    chmod("zu", 0111);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, since without root's user id the process could no longer change
        // it.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(10);
        bool locked = true;
        // Each step leaves with its own number, as a failed EXPECT inside the child would not
        // reach the parent.
        if (LockDirectory("FEST\\", locked) != 0 || locked) _exit(11);
        DosFile bookings;
        platform::Assign(bookings, "FEST\\FINORAK.B93");
        if (platform::Reset(bookings, 72, platform::OpenMode::ReadOnly) != 0) _exit(12);
        if (platform::CreateWholeFile("FEST\\FINORAK.B94", "x", 1) != 5) _exit(13);
        std::string content(4476, 'n');
        bool replaced = false;
        if (platform::ReplaceFile("FEST\\FINORAK.STD", content.data(), content.size(), &replaced) !=
                0 ||
            !replaced)
            _exit(14);
        if (LockDirectory("BLIND\\", locked) != 0 || locked) _exit(15);
        if (LockDirectory("ZU\\", locked) != 5) _exit(16);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the step that failed";
    EXPECT_EQ(ReadFile("fest/FINORAK.STD"), std::string(4476, 'n'));
    // Just the two data files: locking a readable folder and writing in place add nothing to it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("fest"), {}), 2);
    EXPECT_TRUE(std::filesystem::exists("blind/FINORAK.LCK"));
}

// A shared folder with the sticky bit (mode 1777) lets no user rename over
// another user's file, even one he may write: it is written in place, and a
// content that must stay whole at every moment is refused.
TEST_F(Files, ARefusedRenameWritesInPlace) {
    WriteFile("FINORAK.STD", "old");
    bool replaced = false;
    // Code 5 on the rename stands in for the refusal in a sticky folder, so this half needs no
    // second user.
    platform::InjectFileFault(FileOp::Rename, 5, "FINORAK.STD");
    EXPECT_EQ(platform::ReplaceFile("FINORAK.STD", "neu", 3, &replaced), 0);
    EXPECT_TRUE(replaced);
    EXPECT_EQ(ReadFile("FINORAK.STD"), "neu");
    platform::InjectFileFault(FileOp::Rename, 5, "FINORAK.STD");
    // With InPlace::Refused the caller would sooner keep the old content than risk a half-written
    // file, so the same refusal now comes back as 5.
    EXPECT_EQ(
        platform::ReplaceFile("FINORAK.STD", "ganz", 4, &replaced, platform::InPlace::Refused), 5);
    EXPECT_FALSE(replaced);
    EXPECT_EQ(ReadFile("FINORAK.STD"), "neu");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);

    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as two users";
    chmod(".", 0755);
    std::filesystem::create_directory("geteilt");
    chmod("geteilt", 01777);
    WriteFile("geteilt/FINORAK.STD", "alt");
    // File, folder and child belong to three different users: the mode 0666 lets the child write
    // the file, while the sticky bit forbids it to rename over it.
    ASSERT_EQ(chown("geteilt/FINORAK.STD", 65533, 65533), 0);
    chmod("geteilt/FINORAK.STD", 0666);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(10);
        _exit(platform::ReplaceFile("GETEILT\\FINORAK.STD", "neu", 3) == 0 ? 0 : 11);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ReadFile("geteilt/FINORAK.STD"), "neu");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("geteilt"), {}), 1);
}

// Reading in order reads ahead; what is read stays what the file holds
// through writes, seeks, cuts and a second descriptor on the same file.
TEST_F(Files, ReadingAheadKeepsToTheFile) {
    constexpr int kRecords = 1000;  // more than is read ahead at once
    auto record = [](int n) {
        std::string bytes(72, ' ');
        std::string number = std::to_string(n);
        bytes.replace(0, number.size(), number);
        return bytes;
    };
    std::string all;
    for (int n = 0; n < kRecords; ++n) all += record(n);
    WriteFile("FINORAK.B93", all);
    // Two separate opens of the same file, each with its own position and its own bytes read
    // ahead.
    DosFile writer, reader;
    platform::Assign(writer, "FINORAK.B93");
    platform::Assign(reader, "FINORAK.B93");
    ASSERT_EQ(platform::Reset(writer, 72), 0);
    ASSERT_EQ(platform::Reset(reader, 72, platform::OpenMode::ReadOnly), 0);
    std::string buffer(72, '\0');
    auto read = [&](DosFile& file) {
        // Emptied before each read, so that a failed read cannot pass on the record left from the
        // one before.
        buffer.assign(72, '\0');
        return platform::ReadRecord(file, buffer.data());
    };
    for (int n = 0; n < 10; ++n) ASSERT_EQ(read(writer), 0);
    // The reader stops just before record 5, which it may already hold in advance when the writer
    // changes it below.
    for (int n = 0; n < 5; ++n) ASSERT_EQ(read(reader), 0);

    ASSERT_EQ(platform::Seek(writer, 5), 0);
    ASSERT_EQ(platform::WriteRecord(writer, record(5000).data()), 0);
    EXPECT_EQ(read(writer), 0);
    EXPECT_EQ(buffer, record(6));  // the write moved the position on
    // Record 5 must come back as just written through the other descriptor, not as it was when
    // read ahead.
    EXPECT_EQ(read(reader), 0);
    EXPECT_EQ(buffer, record(5000));
    all.replace(5 * 72, 72, record(5000));

    // The whole file in order, across what is read ahead at once.
    ASSERT_EQ(platform::Seek(writer, 0), 0);
    std::string whole;
    for (int n = 0; n < kRecords; ++n) {
        ASSERT_EQ(read(writer), 0) << n;
        whole += buffer;
    }
    EXPECT_EQ(whole, all);
    EXPECT_EQ(read(writer), 100);
    // The writer has just met the end of the file; a record appended there must be readable at
    // once.
    ASSERT_EQ(platform::Seek(writer, kRecords), 0);
    ASSERT_EQ(platform::WriteRecord(writer, record(7000).data()), 0);
    ASSERT_EQ(platform::Seek(writer, kRecords), 0);
    EXPECT_EQ(read(writer), 0);
    EXPECT_EQ(buffer, record(7000));

    // A cut through one descriptor ends the file for the other.
    ASSERT_EQ(platform::Seek(reader, 980), 0);
    for (int n = 980; n < 985; ++n) ASSERT_EQ(read(reader), 0);
    ASSERT_EQ(platform::Seek(writer, 990), 0);
    ASSERT_EQ(platform::Truncate(writer), 0);
    // The cut at 990 leaves records 985 to 989 valid. Record 990 may already have been read ahead,
    // but must now give 100.
    for (int n = 985; n < 990; ++n) {
        ASSERT_EQ(read(reader), 0);
        EXPECT_EQ(buffer, record(n));
    }
    EXPECT_EQ(read(reader), 100);
    bool atEnd = false;
    EXPECT_EQ(platform::Eof(reader, atEnd), 0);
    EXPECT_TRUE(atEnd);

    // One fault per read as the caller sees it, also for bytes read ahead.
    ASSERT_EQ(platform::Seek(reader, 10), 0);
    // Two reads pass, the third fails and the fourth succeeds. The failed read does not move the
    // position, so records 10 and 11 are followed by record 12.
    platform::InjectFileFault(FileOp::Read, 154, "B93", 2);
    EXPECT_EQ(read(reader), 0);
    EXPECT_EQ(read(reader), 0);
    EXPECT_EQ(read(reader), 154);
    EXPECT_EQ(read(reader), 0);
    EXPECT_EQ(buffer, record(12));
    platform::Close(writer);
    platform::Close(reader);
}

// Read in pieces side by side, the bytes, done and the position are those
// of one read; each whole piece is looked at once, the piece the file ends
// in not at all. The fault seam counts the whole read as one.
TEST_F(Files, ReadInPiecesLikeOneReadUpToTheFirstPieceThatIsNotWhole) {
    std::string bytes;
    for (int n = 0; n < 40; ++n) bytes += Record(n % 26);
    WriteFile("FINORAK.B93", bytes);
    DosFile file;
    platform::Assign(file, "FINORAK.B93");
    ASSERT_EQ(platform::Reset(file, 72), 0);
    // The file has 40 * 72 = 2880 bytes. The third case asks for 3240 in pieces of 1000: two
    // arrive whole, the third breaks off at 2880, so done is 2880 but only 2000 bytes are looked
    // at. A shorter last piece still counts as whole when the request itself ends there, as in the
    // second case with 1000, 1000 and 520.
    struct Case {
        std::int32_t from;
        std::size_t count, piece, done, looked;
    } cases[] = {{0, 40 * 72, 72 * 3, 40 * 72, 40 * 72},
                 {5, 35 * 72, 1000, 35 * 72, 35 * 72},
                 {0, 45 * 72, 1000, 40 * 72, 2000},
                 {38, 144, 144, 144, 144}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        std::string buffer(c.count, '\0');
        // Atomic because the pieces may be looked at on several threads at once; a counter per
        // byte also reveals overlaps between pieces.
        std::vector<std::atomic<int>> looked(c.count);
        ASSERT_EQ(platform::Seek(file, c.from), 0);
        std::size_t done = 1;
        ASSERT_EQ(platform::BlockReadInPieces(
                      file, buffer.data(), c.count, c.piece,
                      [&looked](std::size_t offset, std::size_t size) {
                          for (std::size_t i = offset; i < offset + size; ++i) ++looked[i];
                      },
                      done),
                  0);
        EXPECT_EQ(done, c.done);
        EXPECT_EQ(buffer.substr(0, done),
                  bytes.substr(static_cast<std::size_t>(c.from) * 72, done));
        // The comparison turns into the expected count: 1 for a byte in a whole piece, 0 from
        // c.looked on.
        for (std::size_t i = 0; i < c.count; ++i) ASSERT_EQ(looked[i], i < c.looked) << i;
        // The read goes on where the whole pieces end.
        std::string record(72, '\0');
        std::size_t at = static_cast<std::size_t>(c.from) * 72 + done;
        EXPECT_EQ(platform::ReadRecord(file, record.data()), at < bytes.size() ? 0 : 100);
        if (at < bytes.size()) {
            EXPECT_EQ(record, bytes.substr(at, 72));
        }
    }
    platform::InjectFileFault(FileOp::Read, 154, "B93");
    std::string buffer(720, '\0');
    std::size_t done = 1;
    EXPECT_EQ(platform::BlockReadInPieces(
                  file, buffer.data(), 720, 72, [](std::size_t, std::size_t) {}, done),
              154);
    // A failed read reports no bytes at all, even though done came in as 1.
    EXPECT_EQ(done, 0u);
    platform::Close(file);
}

TEST_F(Files, FaultSeamSkipsMatchesPathsAndSticks) {
    WriteFile("FINORAK.B93", Record(0) + Record(1) + Record(2));
    DosFile file;
    platform::Assign(file, "FINORAK.B93");
    ASSERT_EQ(platform::Reset(file, 72), 0);
    std::string buffer(72, '\0');

    platform::InjectFileFault(FileOp::Read, 161, "FINORAK.STD");  // another file
    // The path is matched by part, so "B93" hits FINORAK.B93, and the skip of 1 lets one read
    // through first. The fault set for FINORAK.STD stays out of it.
    platform::InjectFileFault(FileOp::Read, 154, "B93", 1);
    EXPECT_EQ(platform::ReadRecord(file, buffer.data()), 0);
    EXPECT_EQ(buffer, Record(0));
    EXPECT_EQ(platform::ReadRecord(file, buffer.data()), 154);
    EXPECT_EQ(platform::ReadRecord(file, buffer.data()), 0);  // once only
    EXPECT_EQ(buffer, Record(1));                             // the failed read moved nothing

    // Any file, no skip, and sticky: it strikes at each write until the faults are cleared.
    platform::InjectFileFault(FileOp::Write, 101, {}, 0, true);
    EXPECT_EQ(platform::WriteRecord(file, buffer.data()), 101);
    EXPECT_EQ(platform::WriteRecord(file, buffer.data()), 101);
    platform::ClearFileFaults();
    EXPECT_EQ(platform::WriteRecord(file, buffer.data()), 0);

    platform::InjectFileFault(FileOp::Open, 5, "FINORAK.B93");
    // Reset on an open file gives up the old opening before it tries the new one, so after the
    // failure there is nothing left to close.
    EXPECT_EQ(platform::Reset(file, 72), 5);
    EXPECT_EQ(platform::Close(file), 103);  // the failed open left it closed
}

// A child process that holds the lock on dir until the parent lets it go.
struct LockHolder {
    pid_t pid = -1;
    // The write end of the pipe the child waits on; closing it is the signal to let go.
    int release = -1;

    // Returns only after the child has reported its attempt, so the lock is held once the object
    // exists. One pipe carries that report to the parent, the other keeps the child waiting.
    explicit LockHolder(const std::string& dir) {
        int ready[2], done[2];
        EXPECT_EQ(pipe(ready), 0);
        EXPECT_EQ(pipe(done), 0);
        pid = fork();
        if (pid == 0) {
            close(ready[0]);
            // With its own copy of the write end open, the child would never see the end of the
            // pipe and would wait for ever.
            close(done[1]);
            bool locked = false;
            char result = LockDirectory(dir, locked) == 0 && !locked ? 'y' : 'n';
            (void)!write(ready[1], &result, 1);
            (void)!read(done[0], &result, 1);
            _exit(0);
        }
        // Likewise here: if the child dies early, the read below ends with 0 bytes instead of
        // blocking.
        close(ready[1]);
        close(done[0]);
        char result = 0;
        EXPECT_EQ(read(ready[0], &result, 1), 1);
        EXPECT_EQ(result, 'y');
        close(ready[0]);
        release = done[1];
    }
    ~LockHolder() {
        // Closing has to come before waiting, or parent and child would wait for each other. Once
        // waitpid returns, the child has ended and its lock is gone.
        close(release);
        waitpid(pid, nullptr, 0);
    }
};

TEST_F(Files, OneProgramPerDataDirectory) {
    std::filesystem::create_directory("Buch");
    std::filesystem::create_directory("Andere");
    bool locked = true;
    {
        // A drive letter, mixed separators and upper case still name the folder Buch, so both
        // processes compete for one lock.
        LockHolder other("C:" + dir.path().string() + "/BUCH\\");
        EXPECT_EQ(LockDirectory("BUCH\\", locked), 0);
        EXPECT_TRUE(locked);
    }
    // The holder ended with the block above, so the same call now succeeds.
    EXPECT_EQ(LockDirectory("BUCH\\", locked), 0);
    EXPECT_FALSE(locked);
    EXPECT_FALSE(std::filesystem::exists("Buch/FINORAK.LCK"));  // the folder itself is locked
    // The same directory again, under another spelling, keeps the lock.
    EXPECT_EQ(LockDirectory(dir.path().string() + "/buch/", locked), 0);
    EXPECT_FALSE(locked);

    // Taking another directory lets the first one go.
    EXPECT_EQ(LockDirectory("ANDERE\\", locked), 0);
    EXPECT_FALSE(locked);
    { LockHolder other(dir.path().string() + "/Buch/"); }

    // A directory that does not exist and a drive that cannot be used come back as codes, not as a
    // lock held by another program.
    EXPECT_EQ(LockDirectory("FEHLT\\", locked), 3);
    EXPECT_EQ(LockDirectory("A:", locked), 15);
}

}  // namespace
