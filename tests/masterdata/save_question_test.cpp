/*
 * Checks the question that comes when a page is left while the master data are changed but not
 * saved, and what each answer does. The script kChangeRate makes the change and leaves the page;
 * the key after it is the answer. Results are compared on the screen, in the record in memory, in
 * the file and in MasterDataChanged, the flag that decides whether the question comes. File faults
 * are set before Run, so that they strike during the save.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "master_fixture.h"
#include "masterdata/general_master_data.h"
#include "masterdata/master_page.h"
#include "masterdata/money_accounts.h"
#include "masterdata/standard_texts.h"
#include "platform/files/files.h"
#include "store/data_state.h"

namespace {

using testsupport::Row;

// Status of a run that ends with a key still wanted. In these tests the question or an error box
// is then on the screen and can be compared.
constexpr int kWaitingForKeys = 250;
// Full VAT rate from "14" to "15", then leave the page.
constexpr std::string_view kChangeRate = "{Down}{Ctrl-B}15{Esc}";

class SaveQuestion : public mdtest::MasterDataTest {
  protected:
    // Only the rate differs from the fixture, so comparing whole records also shows that a save
    // leaves the other bytes as they were.
    std::string WithRate15() const {
        std::string expected = fixture;
        testsupport::PutText(expected, 76, "15");
        return expected;
    }
    bool QuestionShown() const {
        return Row(12) == mdtest::Framed({{1,
                                           " Die Stammdaten wurden seit dem Programmstart "
                                           "verändert und nicht gesichert!"}}) &&
               Row(13) == mdtest::Framed({{1,
                                           " Sollen die Stammdaten in die Datei FINORAK.STD "
                                           "eingetragen werden (j=ja) ?"}});
    }
};

TEST_F(SaveQuestion, NoQuestionWithoutChange) {
    // No answer follows Esc, so a question would use up the script and give 250 instead of -1.
    EXPECT_EQ(Run("{Esc}", masterdata::EditMoneyAccounts), -1);
    EXPECT_FALSE(masterdata::MasterDataChanged);
    EXPECT_EQ(testsupport::ReadFile(FilePath()), fixture);
    EXPECT_EQ(ui::WindowStack.level, 0);
}

TEST_F(SaveQuestion, ShowsTheQuestionInItsWindow) {
    EXPECT_EQ(Run(kChangeRate, masterdata::EditGeneralMasterData), kWaitingForKeys);
    EXPECT_TRUE(QuestionShown());
    EXPECT_EQ(Row(10), mdtest::FrameTop());
    EXPECT_EQ(testsupport::AttrAt(1, 10), 30);
    EXPECT_EQ(testsupport::AttrAt(5, 12), 44);
}

TEST_F(SaveQuestion, DeclinedSaveIsAskedAgainOnTheNextPage) {
    EXPECT_EQ(Run(std::string(kChangeRate) + "n", masterdata::EditGeneralMasterData), -1);
    // Declining leaves the flag set. It belongs to the whole record and not to one page, which is
    // why the unchanged text page below asks again.
    EXPECT_TRUE(masterdata::MasterDataChanged);
    EXPECT_EQ(store::MasterField(store::kFullVatRate), "15");
    EXPECT_EQ(testsupport::ReadFile(FilePath()), fixture);

    // The next page changes nothing and still asks.
    EXPECT_EQ(Run("{Esc}", masterdata::EditStandardTexts), kWaitingForKeys);
    EXPECT_TRUE(QuestionShown());
}

TEST_F(SaveQuestion, CapitalOrSmallJSavesTheRecordByteForByte) {
    for (std::string_view yes : {"j", "J"}) {
        SCOPED_TRACE(yes);
        testsupport::PutText(fixture, 76, "14");
        // The first pass leaves "15" in memory. Without this reset the second pass would type the
        // same rate, change nothing and get no question.
        std::memcpy(record.bytes, fixture.data(), fixture.size());
        EXPECT_EQ(
            Run(std::string(kChangeRate) + std::string(yes), masterdata::EditGeneralMasterData),
            -1);
        EXPECT_FALSE(masterdata::MasterDataChanged);
        EXPECT_EQ(testsupport::ReadFile(FilePath()), WithRate15());
        EXPECT_EQ(Memory(), WithRate15());
        EXPECT_EQ(ui::WindowStack.level, 0);
        EXPECT_EQ(Row(12), "");
    }
}

TEST_F(SaveQuestion, OpenFileRefersToTheSavedFile) {
    ASSERT_EQ(Run(std::string(kChangeRate) + "J", masterdata::EditGeneralMasterData), -1);
    std::string read(store::kMasterDataSize, '\0');
    // The save puts a new file in the old one's place, so MasterDataFile must be opened again. A
    // handle still on the old file would read "14" here.
    ASSERT_EQ(platform::Seek(store::MasterDataFile, 0), 0);
    ASSERT_EQ(platform::ReadRecord(store::MasterDataFile, read.data()), 0);
    EXPECT_EQ(read, WithRate15());
}

TEST_F(SaveQuestion, LongerFileIsCutToOneRecord) {
    std::string longer = fixture;
    // One byte more than a record. The save must not carry it over, although the record itself is
    // written in full.
    longer.push_back('x');
    testsupport::WriteFile(FilePath(), longer);
    ASSERT_EQ(Run(std::string(kChangeRate) + "J", masterdata::EditGeneralMasterData), -1);
    EXPECT_EQ(std::filesystem::file_size(FilePath()), store::kMasterDataSize);
    EXPECT_EQ(testsupport::ReadFile(FilePath()), WithRate15());
}

// A failure once the new file has taken the old one's place (the reopen, the
// sync of the folder) is reported once, and the question does not come again.
TEST_F(SaveQuestion, FailureAfterTheFileIsSavedIsReportedOnce) {
    // `skip` is the number of matching calls that still succeed before the fault: none for Open,
    // two for Sync, so the third Sync fails.
    struct Case {
        platform::FileOp op;
        int skip;
        const char* message;
    } cases[] = {
        {platform::FileOp::Open, 0, " >>>   F E H L E R   5   <<<"},
        // The change log's new file and its entry are put on the disk before the save.
        {platform::FileOp::Sync, 2, " >>>  Schreibfehler beim Zugriff auf ein Gerät  <<<"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Two runs per case need a fresh start within one test, so the fixture is renewed by hand.
        // TearDown comes first because it closes the file and clears the faults that SetUp would
        // otherwise meet.
        TearDown();
        SetUp();
        platform::InjectFileFault(c.op, c.op == platform::FileOp::Open ? 5 : 160,
                                  c.op == platform::FileOp::Open ? "FINORAK.STD" : "", c.skip);
        // The first run stops at the error box, so that its text can be read. The flag is already
        // cleared, since the file holds the new rate.
        EXPECT_EQ(Run(std::string(kChangeRate) + "J", masterdata::EditGeneralMasterData),
                  kWaitingForKeys);
        EXPECT_EQ(Row(23), mdtest::Framed({{1, c.message}}));
        EXPECT_EQ(testsupport::ReadFile(FilePath()), WithRate15());
        EXPECT_FALSE(masterdata::MasterDataChanged);
        TearDown();
        SetUp();
        platform::InjectFileFault(c.op, c.op == platform::FileOp::Open ? 5 : 160,
                                  c.op == platform::FileOp::Open ? "FINORAK.STD" : "", c.skip);
        // The second run closes the box with Esc. Its script then has no more keys, so -1 means
        // that no second question came.
        EXPECT_EQ(Run(std::string(kChangeRate) + "J{Esc}", masterdata::EditGeneralMasterData), -1);
        EXPECT_FALSE(QuestionShown());
        EXPECT_EQ(ui::WindowStack.level, 0);
        platform::ClearFileFaults();
    }
}

// Runs each test below once per file operation. Both operations fail before the new file has
// replaced the old one, so the old content must survive, unlike in the test above.
class FailedSave : public SaveQuestion, public ::testing::WithParamInterface<platform::FileOp> {};

TEST_P(FailedSave, FullDiskKeepsTheOldFileAndShowsTheCode) {
    platform::InjectFileFault(GetParam(), 101, "FINORAK.STD");
    // The script ends while the error box waits for Esc.
    EXPECT_EQ(Run(std::string(kChangeRate) + "J", masterdata::EditGeneralMasterData),
              kWaitingForKeys);
    EXPECT_EQ(Row(23),
              mdtest::Framed({{1, " >>>  Achtung: Die Diskette oder Festplatte ist voll!  <<<"}}));
    EXPECT_EQ(testsupport::ReadFile(FilePath()), fixture);
    EXPECT_TRUE(masterdata::MasterDataChanged);
    int files = 0;
    // The change log lies in the same folder and is left out of the count. The one file remaining
    // is FINORAK.STD itself.
    for (auto& entry : std::filesystem::directory_iterator(dir.path()))
        files += entry.path().filename() != "FINORAK.P93";
    EXPECT_EQ(files, 1) << "the new file beside the old one is left behind";
}

TEST_P(FailedSave, QuestionComesAgainAndTheNextJSaves) {
    platform::InjectFileFault(GetParam(), 101, "FINORAK.STD");
    // The first J meets the fault, Esc closes the error box and the second J answers the repeated
    // question. The fault strikes once, so the second save goes through.
    EXPECT_EQ(Run(std::string(kChangeRate) + "J{Esc}J", masterdata::EditGeneralMasterData), -1);
    EXPECT_FALSE(masterdata::MasterDataChanged);
    EXPECT_EQ(testsupport::ReadFile(FilePath()), WithRate15());
    EXPECT_EQ(ui::WindowStack.level, 0);
}

TEST_P(FailedSave, DecliningAfterTheErrorKeepsTheChangeInMemory) {
    platform::InjectFileFault(GetParam(), 101);
    // After a failed save "n" acts as it does on the first question: the page ends, the file stays
    // old and the flag stays set for the next page.
    EXPECT_EQ(Run(std::string(kChangeRate) + "J{Esc}n", masterdata::EditGeneralMasterData), -1);
    EXPECT_TRUE(masterdata::MasterDataChanged);
    EXPECT_EQ(store::MasterField(store::kFullVatRate), "15");
    EXPECT_EQ(testsupport::ReadFile(FilePath()), fixture);
}

INSTANTIATE_TEST_SUITE_P(WriteOrRename, FailedSave,
                         ::testing::Values(platform::FileOp::Write, platform::FileOp::Rename));

}  // namespace
