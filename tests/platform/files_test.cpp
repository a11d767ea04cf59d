#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace {

using platform::DosFile;
using platform::FileOp;
using platform::IoResult;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

std::string Record(int n) { return std::string(72, static_cast<char>('A' + n)); }

class Files : public ::testing::Test {
  protected:
    void TearDown() override { platform::ClearFileFaults(); }
    TempDir dir;
};

TEST(FileCodes, HostErrorsMapOntoDosCodes) {
    struct Case {
        int error;
        IoResult code;
    } cases[] = {{0, 0},        {ENOENT, 2},   {ENOTDIR, 3},  {EMFILE, 4},  {ENFILE, 4},
                 {EACCES, 5},   {EPERM, 5},    {EROFS, 5},    {EISDIR, 5},  {EEXIST, 5},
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
    ASSERT_EQ(platform::BlockWrite(file, "12345", 5), 0);

    std::int32_t records = -1;
    EXPECT_EQ(platform::FileSize(file, records), 0);
    EXPECT_EQ(records, 11);  // the 5 bytes behind the last record do not count

    std::string buffer(72, '\0');
    ASSERT_EQ(platform::Seek(file, 7), 0);
    EXPECT_EQ(platform::ReadRecord(file, buffer.data()), 0);
    EXPECT_EQ(buffer, Record(7));
    ASSERT_EQ(platform::Seek(file, 11), 0);
    EXPECT_EQ(platform::ReadRecord(file, buffer.data()), 100);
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
    ASSERT_EQ(platform::Truncate(file), 0);
    EXPECT_EQ(platform::Commit(file), 0);
    EXPECT_EQ(platform::Close(file), 0);
    EXPECT_EQ(ReadFile("FINORAK.B93"), Record(0) + Record(1) + Record(20) + Record(3));

    ASSERT_EQ(platform::Reset(file, 72, platform::OpenMode::ReadOnly), 0);
    std::size_t done = 0;
    std::string block(500, '\0');
    EXPECT_EQ(platform::BlockRead(file, block.data(), block.size(), done), 0);
    EXPECT_EQ(done, 4u * 72);
    EXPECT_EQ(platform::WriteRecord(file, Record(0).data()), 5);  // opened for reading only
    EXPECT_EQ(platform::Close(file), 0);
}

TEST_F(Files, OperationsOnAClosedFileGive103) {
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
    EXPECT_EQ(platform::Close(file), 0);
    EXPECT_EQ(platform::Close(file), 103);
}

TEST_F(Files, OpeningTellsMissingFileFromMissingDirectory) {
    std::filesystem::create_directory("DATEN");
    WriteFile("DATEN/FEST.STD", "x");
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
    for (const Case& c : cases) {
        DosFile file;
        platform::Assign(file, c.name);
        EXPECT_EQ(platform::Reset(file, 1, c.mode), c.code) << c.name;
        platform::Close(file);
    }
    DosFile readOnly;
    platform::Assign(readOnly, "DATEN\\FEST.STD");
    EXPECT_EQ(platform::Rewrite(readOnly, 1), 5);
    EXPECT_EQ(platform::Erase(readOnly), 5);
    EXPECT_EQ(ReadFile("DATEN/FEST.STD"), "x");
}

TEST_F(Files, CreateNewNeverReplacesAFile) {
    WriteFile("FINORAK.STD", "old master data");
    DosFile file;
    platform::Assign(file, "FINORAK.STD");
    EXPECT_EQ(platform::CreateNew(file, 4476), 5);
    EXPECT_EQ(ReadFile("FINORAK.STD"), "old master data");

    mode_t mask = umask(022);
    platform::Assign(file, "FINORAK.B93");
    ASSERT_EQ(platform::CreateNew(file, 72), 0);
    EXPECT_EQ(platform::Close(file), 0);
    struct stat status {};
    ASSERT_EQ(stat("FINORAK.B93", &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
    umask(mask);
}

TEST_F(Files, RewriteEmptiesAndEraseDeletes) {
    WriteFile("FINORAK.B93", "old bookings");
    DosFile file;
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
    DosFile open;
    platform::Assign(open, "FINORAK.STD");
    ASSERT_EQ(platform::Reset(open, 3), 0);

    std::string content(4476, 'm');
    EXPECT_EQ(platform::ReplaceFile("FINORAK.STD", content.data(), content.size()), 0);
    EXPECT_EQ(ReadFile("FINORAK.STD"), content);
    struct stat status {};
    ASSERT_EQ(stat("FINORAK.STD", &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    // A descriptor on the old file still sees the old content.
    char old[4] = {};
    EXPECT_EQ(platform::ReadRecord(open, old), 0);
    EXPECT_STREQ(old, "old");
    platform::Close(open);

    EXPECT_EQ(platform::ReplaceFile("NEU.STD", "n", 1), 0);
    EXPECT_EQ(ReadFile("NEU.STD"), "n");
    EXPECT_EQ(platform::ReplaceFile("FEHLT\\NEU.STD", "n", 1), 3);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);
}

TEST_F(Files, ReplaceFileThatFailsLeavesTheOldFileAndNoTemporary) {
    struct Case {
        FileOp op;
        IoResult code;
    } cases[] = {{FileOp::Create, 4},
                 {FileOp::Write, 101},
                 {FileOp::Sync, 160},
                 {FileOp::Close, 160},
                 {FileOp::Rename, 5}};
    std::string old(4476, '\0');
    for (int i = 0; i < 4476; ++i) old[i] = static_cast<char>(i * 7);
    WriteFile("FINORAK.STD", old);
    for (const Case& c : cases) {
        platform::InjectFileFault(c.op, c.code, "FINORAK.STD");
        std::string content(4476, 'n');
        EXPECT_EQ(platform::ReplaceFile("FINORAK.STD", content.data(), content.size()), c.code)
            << static_cast<int>(c.op);
        EXPECT_EQ(ReadFile("FINORAK.STD"), old);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
        platform::ClearFileFaults();
    }
}

TEST_F(Files, FaultSeamSkipsMatchesPathsAndSticks) {
    WriteFile("FINORAK.B93", Record(0) + Record(1) + Record(2));
    DosFile file;
    platform::Assign(file, "FINORAK.B93");
    ASSERT_EQ(platform::Reset(file, 72), 0);
    std::string buffer(72, '\0');

    platform::InjectFileFault(FileOp::Read, 161, "FINORAK.STD");  // another file
    platform::InjectFileFault(FileOp::Read, 154, "B93", 1);
    EXPECT_EQ(platform::ReadRecord(file, buffer.data()), 0);
    EXPECT_EQ(buffer, Record(0));
    EXPECT_EQ(platform::ReadRecord(file, buffer.data()), 154);
    EXPECT_EQ(platform::ReadRecord(file, buffer.data()), 0);  // once only
    EXPECT_EQ(buffer, Record(1));                             // the failed read moved nothing

    platform::InjectFileFault(FileOp::Write, 101, {}, 0, true);
    EXPECT_EQ(platform::WriteRecord(file, buffer.data()), 101);
    EXPECT_EQ(platform::WriteRecord(file, buffer.data()), 101);
    platform::ClearFileFaults();
    EXPECT_EQ(platform::WriteRecord(file, buffer.data()), 0);

    platform::InjectFileFault(FileOp::Open, 5, "FINORAK.B93");
    EXPECT_EQ(platform::Reset(file, 72), 5);
    EXPECT_EQ(platform::Close(file), 103);  // the failed open left it closed
}

// A child process that holds the lock on dir until the parent lets it go.
struct LockHolder {
    pid_t pid = -1;
    int release = -1;

    explicit LockHolder(const std::string& dir) {
        int ready[2], done[2];
        EXPECT_EQ(pipe(ready), 0);
        EXPECT_EQ(pipe(done), 0);
        pid = fork();
        if (pid == 0) {
            close(ready[0]);
            close(done[1]);
            bool locked = false;
            char result = platform::LockDataDirectory(dir, locked) == 0 && !locked ? 'y' : 'n';
            (void)!write(ready[1], &result, 1);
            (void)!read(done[0], &result, 1);
            _exit(0);
        }
        close(ready[1]);
        close(done[0]);
        char result = 0;
        EXPECT_EQ(read(ready[0], &result, 1), 1);
        EXPECT_EQ(result, 'y');
        close(ready[0]);
        release = done[1];
    }
    ~LockHolder() {
        close(release);
        waitpid(pid, nullptr, 0);
    }
};

TEST_F(Files, OneProgramPerDataDirectory) {
    std::filesystem::create_directory("Buch");
    std::filesystem::create_directory("Andere");
    bool locked = true;
    {
        LockHolder other("C:" + dir.path().string() + "/BUCH\\");
        EXPECT_EQ(platform::LockDataDirectory("BUCH\\", locked), 0);
        EXPECT_TRUE(locked);
    }
    EXPECT_EQ(platform::LockDataDirectory("BUCH\\", locked), 0);
    EXPECT_FALSE(locked);
    EXPECT_TRUE(std::filesystem::exists("Buch/FINORAK.LCK"));
    // The same directory again, under another spelling, keeps the lock.
    EXPECT_EQ(platform::LockDataDirectory(dir.path().string() + "/buch", locked), 0);
    EXPECT_FALSE(locked);

    // Taking another directory lets the first one go.
    EXPECT_EQ(platform::LockDataDirectory("ANDERE\\", locked), 0);
    EXPECT_FALSE(locked);
    { LockHolder other(dir.path().string() + "/Buch/"); }

    EXPECT_EQ(platform::LockDataDirectory("FEHLT\\", locked), 3);
    EXPECT_EQ(platform::LockDataDirectory("A:", locked), 15);
}

}  // namespace
