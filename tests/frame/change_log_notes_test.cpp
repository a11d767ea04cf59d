// The two notes of the change log at start: a write it finished, and a
// chain that shows the log was edited. The books open either way.
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/directory_prompt.h"
#include "platform/files/paths.h"
#include "platform/terminal/script_backend.h"
#include "startup_fixture.h"
#include "store/change_log.h"
#include "support/bookings_file.h"

namespace {

using testsupport::ReadFile;
using testsupport::Row;
using testsupport::ScreenShows;
using testsupport::WriteFile;

// Starts from valid books without bookings: 4476 zero bytes of master data and one blank record in
// the bookings file. The start then has nothing to ask about these files, so a note that appears
// comes from the log.
class ChangeLogNotes : public startuptest::StartUpTest {
  protected:
    void SetUp() override {
        StartUpTest::SetUp();
        WriteFile("FINORAK.STD", std::string(4476, '\0'));
        WriteFile("FINORAK.B93", testsupport::BytesOf(store::BlankBooking()));
    }
};

TEST_F(ChangeLogNotes, ABookingWriteCutOffIsFinishedAndNamed) {
    ASSERT_EQ(platform::FullPath("FINORAK.B93", store::BookingsPath), 0);
    store::BookingRecord booking = store::BlankBooking();
    store::SetField(booking.bytes, store::kVoucher, "A1");
    // Only the log learns of booking 1, with its old and new contents; the bookings file is not
    // touched. Closing the log here leaves the state of a program that stopped between the two
    // writes.
    ASSERT_EQ(store::LogBookingWrite(1, store::BlankBooking(), booking), 0);
    store::CloseChangeLog();

    Keys("{Enter}");
    EXPECT_EQ(Run(frame::DirectoryPrompt), platform::kScriptExhaustedStatus);
    EXPECT_EQ(Row(4), "       ║ Eine unterbrochene Änderung wurde beim Start vollendet:       ║");
    EXPECT_EQ(Row(5), "       ║ Die Buchung Nr. 1 wurde geschrieben." + std::string(26, ' ') + "║");
    EXPECT_EQ(ReadFile("FINORAK.B93"),
              testsupport::BytesOf(store::BlankBooking()) + testsupport::BytesOf(booking));

    // The finished file holds two records, the reserved one and the new booking, which gives a
    // count of 1.
    Keys("{Enter}x");
    EXPECT_EQ(Run(frame::DirectoryPrompt), -1);
    EXPECT_EQ(store::BookingCount, 1);
}

TEST_F(ChangeLogNotes, ALogThatCannotBeWrittenIsNamedAndTheBooksOpen) {
    WriteFile("FINORAK.P93", "");
    // The log exists but may only be read, so the start finds it and fails to write to it.
    std::filesystem::permissions("FINORAK.P93", std::filesystem::perms::owner_read);
    Keys("{Enter}");
    EXPECT_EQ(Run(frame::DirectoryPrompt), platform::kScriptExhaustedStatus);
    EXPECT_EQ(Row(4), "       ║ Das Änderungsprotokoll ist nicht zu schreiben (Fehler 5)!     ║");
    EXPECT_EQ(Row(5), "       ║ Änderungen werden ohne Protokoll gespeichert." +
                          std::string(17, ' ') + "║");
    Keys("{Enter}x");
    EXPECT_EQ(Run(frame::DirectoryPrompt), -1);
    EXPECT_TRUE(platform::IsOpen(store::BookingsFile));
}

TEST_F(ChangeLogNotes, AnEditedLogIsNamedAndTheBooksOpen) {
    ASSERT_EQ(platform::FullPath("FINORAK.B93", store::BookingsPath), 0);
    ASSERT_EQ(store::LogWriteFailed(5), 0);
    ASSERT_EQ(store::LogWriteFailed(6), 0);
    store::CloseChangeLog();
    std::string log = ReadFile("FINORAK.P93");
    // The text "code=" has five characters, so +5 lands on the digit itself. Turning 5 into 7
    // keeps the log's length and line breaks, so only its contents can reveal the edit. Entry 1
    // must be named although an untouched entry follows it.
    log[log.find("code=5") + 5] = '7';
    WriteFile("FINORAK.P93", log);

    Keys("{Enter}");
    EXPECT_EQ(Run(frame::DirectoryPrompt), platform::kScriptExhaustedStatus);
    EXPECT_EQ(Row(4), "       ║ Achtung: Das Änderungsprotokoll FINORAK.P93 wurde verändert!  ║");
    EXPECT_EQ(Row(5),
              "       ║ Erster fehlerhafter Eintrag Nr. 1 in Zeile 2" + std::string(18, ' ') + "║");
    Keys("{Enter}x");
    EXPECT_EQ(Run(frame::DirectoryPrompt), -1);
    EXPECT_FALSE(ScreenShows("Achtung: Das Änderungsprotokoll"));
    EXPECT_TRUE(platform::IsOpen(store::MasterDataFile));
    EXPECT_TRUE(platform::IsOpen(store::BookingsFile));
}

}  // namespace
