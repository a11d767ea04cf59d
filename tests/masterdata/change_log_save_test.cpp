// A master data save goes into the change log before the file, so that a
// crash between the two is finished by the next start.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "master_fixture.h"
#include "masterdata/master_page.h"
#include "masterdata/master_save.h"
#include "platform/files/files.h"
#include "store/change_log.h"
#include "store/data_state.h"

namespace {

class MasterDataLog : public mdtest::MasterDataTest {
  protected:
    // Changes the full rate in memory and saves, in a child that stops right
    // after the log entry is on the disk; the child's exit status.
    static int SaveCutOffAfterTheLog() {
        pid_t child = fork();
        if (child == 0) {
            platform::InjectCrashAfter(platform::FileOp::Sync, "FINORAK.P93");
            store::SetMasterField(store::kFullVatRate, "15");
            masterdata::SaveMasterData();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string WithRate15() const {
        std::string expected = fixture;
        testsupport::PutText(expected, 76, "15");
        return expected;
    }
};

TEST_F(MasterDataLog, StartFinishesASaveCutOffAfterItsEntry) {
    ASSERT_EQ(SaveCutOffAfterTheLog(), platform::kCrashStatus);
    ASSERT_EQ(testsupport::ReadFile(FilePath()), fixture);

    store::ChangeLogStart start = store::StartChangeLog();
    EXPECT_EQ(start.code, 0);
    EXPECT_EQ(start.completed, store::kLogMasterData);
    EXPECT_EQ(testsupport::ReadFile(FilePath()), WithRate15());
    EXPECT_EQ(Memory(), WithRate15());
    EXPECT_TRUE(store::StartChangeLog().completed.empty());
}

TEST_F(MasterDataLog, ASaveFromAnotherYearMeanwhileIsNotUndone) {
    ASSERT_EQ(SaveCutOffAfterTheLog(), platform::kCrashStatus);
    std::string later = fixture;
    testsupport::PutText(later, 0, "Firma Später");
    testsupport::WriteFile(FilePath(), later);

    EXPECT_TRUE(store::StartChangeLog().completed.empty());
    EXPECT_EQ(testsupport::ReadFile(FilePath()), later);
    EXPECT_EQ(Memory(), fixture);
}

TEST_F(MasterDataLog, AFailedSaveIsLoggedAsNotDone) {
    platform::InjectFileFault(platform::FileOp::Rename, 101, "FINORAK.STD");
    store::SetMasterField(store::kFullVatRate, "15");
    EXPECT_EQ(masterdata::SaveMasterData(), 101);
    store::CloseChangeLog();
    EXPECT_TRUE(store::StartChangeLog().completed.empty());
    EXPECT_EQ(testsupport::ReadFile(FilePath()), fixture);
}

}  // namespace
