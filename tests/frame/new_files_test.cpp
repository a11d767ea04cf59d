/*
 * Runs the start-up code in a temporary folder and checks what it leaves behind: the bytes of both
 * new data files, the default master data in memory, the title on the screen and the exit status.
 * Tests that need the keyboard or the screen call Keys first, which also clears the screen and the
 * window stack, and then the frame code, directly or through Run. Run gives -1 when the called
 * function returns by itself and the exit status when it ends the program.
 */
#include <cstring>

#include "frame/directory_prompt.h"
#include "frame/program.h"
#include "frame/startup.h"
#include "platform/terminal/console.h"
#include "startup_fixture.h"
#include "support/master_data.h"

namespace {

using startuptest::StartUpTest;
using testsupport::PutText;
using testsupport::ReadFile;
using testsupport::Row;

using NewFilesTest = StartUpTest;

TEST_F(NewFilesTest, NewDataFilesByteForByte) {
    Keys("{Enter}J{Space}J");
    EXPECT_EQ(Run(frame::DirectoryPrompt), -1);

    // Offsets count from 0 and name a field's length byte: the "14" at 76 is a 2 in byte 76 and
    // the digits in bytes 77 and 78.
    std::string master(4476, '\0');
    PutText(master, 0, "Beispiel-Softwarehaus Nordheim");
    PutText(master, 76, "14");
    PutText(master, 82, "7");
    PutText(master, 88, "27/64/27/77");
    PutText(master, 164, "Neutrales Konto");
    // Every other field is empty: its length byte at 190, 216, ..., 3310,
    // 3336, 3347, ..., 3606, 3635, ... is 0 like the bytes behind the texts.
    EXPECT_EQ(ReadFile("FINORAK.STD"), master);

    std::string bookings;
    // One blank booking: each field is a length byte equal to its capacity, then that many spaces.
    // The capacities add up to 64, with the 8 length bytes 72.
    for (int capacity : {10, 1, 6, 10, 5, 3, 1, 28})
        bookings += static_cast<char>(capacity) + std::string(capacity, ' ');
    EXPECT_EQ(ReadFile("FINORAK.B93"), bookings);
    // The blank record just found in the file does not count as a booking.
    EXPECT_EQ(store::BookingCount, 0);
    // The master data in memory are the ones written.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(store::MasterData->bytes), 4476), master);
}

TEST_F(NewFilesTest, SetDefaultMasterDataLeavesOtherBytesAlone) {
    // The fill tells a field that was set to empty from one that was never written, which a record
    // of zeros could not show.
    std::memset(master_.record.bytes, 'x', sizeof master_.record.bytes);
    frame::SetDefaultMasterData();
    EXPECT_EQ(store::MasterField(store::kCompanyName), "Beispiel-Softwarehaus Nordheim");
    EXPECT_EQ(store::MasterField(store::AccountName(120)), "");
    EXPECT_EQ(store::MasterField(store::MoneyAccountBalance(8)), "");
    EXPECT_EQ(store::MasterField(store::StandardText(30)), "");
}

TEST_F(NewFilesTest, TitleArea) {
    Keys("");
    frame::ProgramSetUp();
    const char* expected[] = {
        "         ╔════════════════════════════════════════════════════════════╗",
        "         ║                                                            ║",
        "         ║       █████  ███  █   █  ▄███▄  ████▄  ▄███▄  █  ▄▀        ║",
        "         ║       █       █   ██  █  █   █  █   █  █   █  █ ▄▀         ║",
        "         ║       ████    █   █ █ █  █   █  ████▀  █████  ██           ║",
        "         ║       █       █   █  ██  █   █  █  █   █   █  █ ▀▄         ║",
        "         ║       █      ███  █   █  ▀███▀  █   █  █   █  █  ▀▄        ║",
        "         ║                                                            ║",
        "         ║FINORAK Version 1.0, von Beispiel-Softwarehaus Nordheim     ║",
        "         ║Einnahme-/Überschußbuchhaltung für Betriebe und Vereine     ║",
        "         ║                                                            ║",
        "         ║                                                            ║",
        "         ╚════════════════════════════════════════════════════════════╝",
    };
    for (int row = 13; row <= 25; ++row) EXPECT_EQ(Row(row), expected[row - 13]) << row;
    EXPECT_EQ(testsupport::AttrAt(10, 13), 2);
    // Column 18 of row 15 is the first block of the big letters; column 10 of row 13 above is the
    // corner of the frame.
    EXPECT_EQ(testsupport::AttrAt(18, 15), 12);
    EXPECT_EQ(ui::WindowStack.level, 0);  // discarded, not on the stack
}

TEST_F(NewFilesTest, WholeStartUpThenEndFromTheMenu) {
    // Year, directory, both files created, then "Ende" in the last menu.
    Keys("{Enter}{Enter}J{Space}JE{Down}{Enter}");
    static char program[] = "finorak";
    char* argv[] = {program, nullptr};
    platform::SetArguments(1, argv);
    EXPECT_EQ(Run(frame::RunProgram), 0);
    platform::FreeMem(store::MasterData);  // the block of the run
    // The run put its own block into this pointer, so it goes back to the fixture's record once
    // that block is freed.
    store::MasterData = &master_.record;
    EXPECT_EQ(store::Year, 1993);
    EXPECT_EQ(ReadFile("FINORAK.STD").size(), 4476u);
    EXPECT_EQ(ReadFile("FINORAK.B93").size(), 72u);
}

}  // namespace
