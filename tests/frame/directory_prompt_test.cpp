/*
 * Drives the start-up question for the data directory with scripted keys and checks the exit
 * status, the screen rows and the files left on disk. In these tests a status of -1 goes with a
 * prompt that returned with the books accepted, while kScriptExhaustedStatus means it was still
 * waiting when the keys ran out; ending a script early is how a test stops at a chosen screen.
 * Several tests loop over cases in one directory, so files and injected faults last from pass to
 * pass until a line removes them. Keys must be set before the Run that consumes them.
 */
#include "frame/directory_prompt.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "frame/data_files.h"
#include "platform/terminal/console.h"
#include "startup_fixture.h"
#include "store/open_books.h"

namespace {

using startuptest::CurrentDosDirectory;
using startuptest::Exists;
using startuptest::StartUpTest;
using testsupport::ReadFile;
using testsupport::Repeat;
using testsupport::Row;
using testsupport::ScreenShows;
using testsupport::WriteFile;

using DirectoryPromptTest = StartUpTest;

// Row 23 of the error box showing an (ASCII) message.
std::string ErrorRow(const std::string& message) {
    // The row is 80 cells wide: 78 for the message and its padding, plus two borders. The padding
    // is computed from the byte count, which equals the cell count only for ASCII, and a message
    // over 78 bytes would wrap the unsigned subtraction.
    return "║" + message + std::string(78 - message.size(), ' ') + "║";
}

// Both data files in the current directory, valid and empty of bookings.
void MakeDataFiles(std::size_t bookingsBytes = 72) {
    // 4476 bytes is the exact size of the master data. The default of 72 bytes for the bookings is
    // one record, the reserved one, which counts as zero bookings.
    WriteFile("FINORAK.STD", std::string(4476, '\0'));
    WriteFile("FINORAK.B93", std::string(bookingsBytes, ' '));
    std::filesystem::remove("FINORAK.P93");  // books from before their log
}

TEST(BookingCount, WholeRecordsLessTheReservedOne) {
    // The count is the records less one, held within 0 to 32767. No records give 0 rather than -1,
    // 32768 records are the last exact case with 32767, and larger files stay at that limit
    // because the count is a 16-bit number.
    struct Case {
        std::int32_t records;
        std::int16_t count;
    } cases[] = {{1, 0}, {11, 10}, {0, 0}, {32768, 32767}, {32769, 32767}, {2147483647, 32767}};
    for (const auto& c : cases) EXPECT_EQ(store::BookingCountOfRecords(c.records), c.count);
}

// Entries are trimmed, turned to upper case and completed with the current directory, also behind
// a drive letter alone. With a leading blank, " ende" is looked up as a path and does not end the
// program.
TEST_F(DirectoryPromptTest, EntriesGiveTheFullPathsOrTheirError) {
    std::filesystem::create_directory("buch");
    std::string here = CurrentDosDirectory();
    struct Case {
        const char* entry;
        const char* masterPath;  // after the current directory; empty: an error box
        const char* error;
    } cases[] = {
        {"", "\\FINORAK.STD", ""},
        {"buch", "\\BUCH\\FINORAK.STD", ""},
        {"  Buch\\  ", "\\BUCH\\FINORAK.STD", ""},
        {"c:buch", "\\BUCH\\FINORAK.STD", ""},
        {"gibtsnicht", "", " >>>  Achtung: Der Pfad (= Suchweg) wurde nicht gefunden!  <<<"},
        {"q:", "", " >>>  Achtung: Der Pfad (= Suchweg) wurde nicht gefunden!  <<<"},
        {"a", "", " >>>  Achtung: Der Pfad (= Suchweg) wurde nicht gefunden!  <<<"},
        {" ende", "", " >>>  Achtung: Der Pfad (= Suchweg) wurde nicht gefunden!  <<<"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // Clears the path of the previous pass, so that the comparison below can only succeed with
        // a path set by this entry.
        store::MasterDataPath.clear();
        Keys(std::string(c.entry) + "{Enter}");
        EXPECT_EQ(Run(frame::DirectoryPrompt), platform::kScriptExhaustedStatus);
        if (*c.masterPath) {
            EXPECT_EQ(store::MasterDataPath, here + c.masterPath);
            std::string bookings = here + c.masterPath;
            // The two paths differ only in their last three characters, so the expected bookings
            // path is the master path with STD replaced by B93.
            EXPECT_EQ(store::BookingsPath, bookings.replace(bookings.size() - 3, 3, "B93"));
            // Waits at the question for the missing master data file.
            EXPECT_TRUE(ScreenShows(" Achtung: Die Datei C:")) << platform::ScreenText();
        } else {
            EXPECT_EQ(Row(23), ErrorRow(c.error));
            EXPECT_FALSE(ScreenShows("Neu anlegen"));
            // The discarded wait message stays under the error box.
            EXPECT_EQ(Row(5), "       ║ Bitte warten Sie ..." + std::string(42, ' ') + "║");
            EXPECT_EQ(ui::WindowStack.level, 1);
        }
    }
    // Looking for the files and asking about them must not create them; no script above answers
    // the question.
    EXPECT_FALSE(Exists("FINORAK.STD"));
    EXPECT_FALSE(Exists("buch/FINORAK.STD"));
}

TEST_F(DirectoryPromptTest, PromptScreen) {
    store::YearText = "05";
    // Without Enter the typed letter stays in the input field and the prompt stays on the screen,
    // where row 7 shows it.
    Keys("x");
    EXPECT_EQ(Run(frame::DirectoryPrompt), platform::kScriptExhaustedStatus);
    EXPECT_EQ(Row(2), "       ╔" + Repeat("═", 23) + "Buchführung '05" + Repeat("═", 25) + "╗");
    EXPECT_EQ(Row(4), "       ║ Wo befinden sich die Buchungsdaten?" + std::string(27, ' ') + "║");
    EXPECT_EQ(Row(5), "       ║ RETURN-Taste = aktuelles Laufwerk   ENDE = Programmende" +
                          std::string(7, ' ') + "║");
    EXPECT_EQ(Row(7), "       ║ Laufwerk (ggf. mit Pfad): x" + std::string(35, ' ') + "║");
    EXPECT_EQ(testsupport::AttrAt(36, 2), 0x70);
}

TEST_F(DirectoryPromptTest, AskCreateScreen) {
    std::string path = CurrentDosDirectory() + "\\FINORAK.STD";
    Keys("{Enter}");
    // Bells are compared with the count just before the run, so rings from earlier runs do not
    // matter.
    int bells = platform::ScriptBackendStats().bells;
    EXPECT_EQ(Run(frame::DirectoryPrompt), platform::kScriptExhaustedStatus);
    EXPECT_EQ(platform::ScriptBackendStats().bells, bells + 1);
    EXPECT_EQ(Row(2), "       ╔" + Repeat("═", 28) + "Fehler" + Repeat("═", 29) + "╗");
    // Only the start of the row is compared, since the rest depends on the path. The 30 counts
    // bytes: 7 blanks, 3 for the UTF-8 box character and 20 for the text up to the path.
    EXPECT_EQ(Row(5).substr(0, 30 + path.size()), "       ║ Achtung: Die Datei " + path);
    EXPECT_EQ(Row(6),
              "       ║ wurde nicht gefunden. Neu anlegen (J/N)?" + std::string(22, ' ') + "║");
    EXPECT_EQ(testsupport::AttrAt(8, 2), 0x8E);
    EXPECT_EQ(testsupport::AttrAt(37, 2), 0xF0);
    EXPECT_EQ(testsupport::AttrAt(10, 6), 0x0C);
}

TEST_F(DirectoryPromptTest, EndeEndsTheProgram) {
    // The word is recognised in upper, lower and mixed case, and each spelling ends the program
    // with status 45.
    for (const char* entry : {"ENDE", "ende", "EnDe"}) {
        SCOPED_TRACE(entry);
        Keys(std::string(entry) + "{Enter}");
        frame::InitTermination();
        EXPECT_EQ(Run(frame::DirectoryPrompt), 45);
        EXPECT_EQ(Row(2), "Programm wurde vom Bediener mit ENDE abgebrochen!");
    }
}

TEST_F(DirectoryPromptTest, BothFilesMissingAskTwiceWithTheNoteBetween) {
    std::string here = CurrentDosDirectory();
    // First question: the master data file. Other keys, an extended one
    // whose scan code is the letter J included, are ignored.
    Keys("{Enter}x{Scan:0x4A}J");
    // The script stops at the note that follows the creation, before the bookings file is asked
    // for, so that file must not exist yet.
    EXPECT_EQ(Run(frame::DirectoryPrompt), platform::kScriptExhaustedStatus);
    EXPECT_TRUE(Exists("FINORAK.STD"));
    EXPECT_FALSE(Exists("FINORAK.B93"));
    EXPECT_TRUE(ScreenShows(" Eine leere Stammdatendatei wurde vom Programm erzeugt."));
    EXPECT_TRUE(ScreenShows(" Vor der ersten Buchung müssen Sie erst die Konten anlegen!"));

    // After the note: the bookings file; "N" leaves the new master data in place.
    std::remove("FINORAK.STD");
    // J creates the master data again, the blank closes the note, and N declines the bookings
    // file. Declining leads back to the directory prompt and does not undo the first creation.
    Keys("{Enter}J{Space}{Scan:0x31}N");
    EXPECT_EQ(Run(frame::DirectoryPrompt), platform::kScriptExhaustedStatus);
    EXPECT_TRUE(Exists("FINORAK.STD"));
    EXPECT_FALSE(Exists("FINORAK.B93"));
    EXPECT_TRUE(ScreenShows(" Laufwerk (ggf. mit Pfad):"));

    // The next pass asks only for the bookings file.
    Keys("{Enter}");
    EXPECT_EQ(Run(frame::DirectoryPrompt), platform::kScriptExhaustedStatus);
    // The box is 63 cells wide inside: 20 go to the text before the path and 12 to the backslash
    // and file name. The sum works only while the current directory's path has at most 31
    // characters.
    EXPECT_EQ(Row(5), "       ║ Achtung: Die Datei " + here + "\\FINORAK.B93" +
                          std::string(63 - 20 - here.size() - 12, ' ') + "║");
    EXPECT_TRUE(ScreenShows(" wurde nicht gefunden. Neu anlegen (J/N)?"));
    EXPECT_FALSE(ScreenShows("leere Stammdatendatei"));

    Keys("{Enter}J");
    // With the master data already there, one J is enough and no note has to be closed. The new
    // bookings file holds just the reserved record of 72 bytes, hence a count of 0.
    EXPECT_EQ(Run(frame::DirectoryPrompt), -1);
    EXPECT_EQ(store::BookingCount, 0);
    EXPECT_EQ(ReadFile("FINORAK.B93").size(), 72u);
    EXPECT_EQ(ui::WindowStack.level, 0);
}

TEST_F(DirectoryPromptTest, InvalidMasterDataQuestion) {
    // Asking stops at the question; Deleted is a yes, after which the prompt returns; Reported is
    // a no, which keeps the file and shows the read error; Accepted opens the books without a
    // question. A file one byte short is refused, one byte too long is taken, and "xj" shows that
    // a wrong key is skipped and a small letter counts.
    enum Outcome { Asking, Deleted, Reported, Accepted };
    struct Case {
        std::size_t size;
        const char* answer;
        Outcome outcome;
    } cases[] = {
        {10, "", Asking},   {10, "J", Deleted},    {10, "n", Reported},
        {4475, "", Asking}, {4475, "xj", Deleted}, {4477, "", Accepted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << c.answer);
        MakeDataFiles();
        WriteFile("FINORAK.STD", std::string(c.size, 'S'));
        Keys(std::string("{Enter}") + c.answer);
        int bells = platform::ScriptBackendStats().bells;
        EXPECT_EQ(Run(frame::DirectoryPrompt),
                  c.outcome == Accepted ? -1 : platform::kScriptExhaustedStatus);
        switch (c.outcome) {
            case Asking:
                EXPECT_EQ(Row(5), "       ║ Stammdaten ungültig! Datei löschen (J/N)?" +
                                      std::string(21, ' ') + "║");
                EXPECT_EQ(platform::ScriptBackendStats().bells, bells + 1);
                break;
            case Deleted:
                EXPECT_FALSE(Exists("FINORAK.STD"));
                EXPECT_TRUE(ScreenShows(" Laufwerk (ggf. mit Pfad):"));
                break;
            case Reported:
                EXPECT_EQ(ReadFile("FINORAK.STD").size(), c.size);
                EXPECT_EQ(Row(23),
                          ErrorRow(" >>>  Achtung: Leseversuch hinter dem Dateiende  <<<"));
                break;
            case Accepted: EXPECT_EQ(store::MasterData->bytes[4475], 'S'); break;
        }
    }
}

TEST_F(DirectoryPromptTest, DeletedMasterDataAreOfferedAnew) {
    MakeDataFiles();
    WriteFile("FINORAK.STD", std::string(10, 'S'));
    // The first J deletes the short file and the prompt comes back; the second Enter finds it
    // missing, and the second J creates it. The blank closes the note. The bookings file exists,
    // so nothing more is asked.
    Keys("{Enter}J{Enter}J{Space}");
    EXPECT_EQ(Run(frame::DirectoryPrompt), -1);
    EXPECT_EQ(ReadFile("FINORAK.STD").size(), 4476u);
}

TEST_F(DirectoryPromptTest, BookingCountFromTheFileSize) {
    // 797 bytes are 11 whole records and 5 bytes over. The rest is ignored and the reserved record
    // taken off, which leaves 10.
    MakeDataFiles(72 * 11 + 5);
    Keys("{Enter}");
    EXPECT_EQ(Run(frame::DirectoryPrompt), -1);
    EXPECT_EQ(store::BookingCount, 10);
    EXPECT_EQ(ui::WindowStack.level, 0);
}

TEST_F(DirectoryPromptTest, LengthBytesOf255DoNotHarm) {
    WriteFile("FINORAK.STD", std::string(4476, '\xFF'));
    WriteFile("FINORAK.B93", std::string(72 * 3, '\xFF'));
    Keys("{Enter}");
    EXPECT_EQ(Run(frame::DirectoryPrompt), -1);
    EXPECT_EQ(store::BookingCount, 2);
    // A stored length of 255 exceeds what these fields can hold, so reading must cut it to the
    // field's capacity, 75 and 28 characters here, and not run into the bytes behind.
    EXPECT_EQ(store::MasterField(store::kCompanyName).size(), 75u);
    EXPECT_EQ(store::MasterField(store::StandardText(30)), std::string(28, '\xFF'));
}

TEST_F(DirectoryPromptTest, ReadOnlyDataFileIsReported) {
    MakeDataFiles();
    std::filesystem::permissions(
        "FINORAK.B93", std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    Keys("{Enter}");
    EXPECT_EQ(Run(frame::DirectoryPrompt), platform::kScriptExhaustedStatus);
    EXPECT_EQ(Row(23), ErrorRow(" >>>   F E H L E R   5   <<<"));
}

// A pipe in place of a data file is refused like a folder, without hanging.
TEST_F(DirectoryPromptTest, APipeAsDataFileIsReported) {
    for (const char* name : {"FINORAK.STD", "FINORAK.B93"}) {
        SCOPED_TRACE(name);
        MakeDataFiles();
        std::remove(name);
        ASSERT_EQ(mkfifo(name, 0600), 0);
        Keys("{Enter}");
        EXPECT_EQ(Run(frame::DirectoryPrompt), platform::kScriptExhaustedStatus);
        EXPECT_EQ(Row(23), ErrorRow(" >>>   F E H L E R   5   <<<"));
        // The pipe must go before the next pass: MakeDataFiles would otherwise open it for
        // writing, which blocks while nobody reads.
        std::remove(name);
    }
}

TEST_F(DirectoryPromptTest, ADirectoryTheUserDeclinesIsLeftAsItWas) {
    std::filesystem::create_directory("leer");
    // The scripts decline in the current directory, decline in the subfolder, and stop at the open
    // question. In none of them may a helper file such as a lock or a log stay behind.
    for (const char* keys : {"{Enter}N", "leer{Enter}N", "leer{Enter}"}) {
        SCOPED_TRACE(keys);
        Keys(keys);
        EXPECT_EQ(Run(frame::DirectoryPrompt), platform::kScriptExhaustedStatus);
        EXPECT_TRUE(std::filesystem::is_empty("leer"));
        // The current directory holds nothing but that folder.
        auto entries = std::filesystem::directory_iterator(".");
        EXPECT_EQ(std::distance(begin(entries), end(entries)), 1);
    }
}

TEST_F(DirectoryPromptTest, ALockedDirectoryIsLeftAlone) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // A second process plays the other program. It takes the lock, reports the result through the
    // pipe and sleeps, keeping the lock until it is killed. It leaves with _exit, so it never
    // returns into the test runner.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        bool held = false;
        platform::IoResult code = store::LocateBooks("");
        if (code == 0) code = store::LockBooks(held);
        char ok = code == 0 && !held ? 'y' : 'n';
        if (write(ready[1], &ok, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    char ok = 0;
    // Blocks until the child has reported, so the prompt cannot run before the lock is held.
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');

    // The other program's data are not read; missing ones are not created.
    MakeDataFiles();
    // Five bytes would bring up the question about invalid master data if the file were read; that
    // the question stays away shows the lock is checked first.
    WriteFile("FINORAK.STD", "short");
    Keys("{Enter}");
    EXPECT_EQ(Run(frame::DirectoryPrompt), platform::kScriptExhaustedStatus);
    EXPECT_TRUE(ScreenShows(" Die Buchungsdaten in diesem Verzeichnis werden schon"));
    EXPECT_TRUE(ScreenShows(" von einem anderen Programm bearbeitet!"));
    EXPECT_FALSE(ScreenShows("ungültig"));
    std::remove("FINORAK.STD");
    std::remove("FINORAK.B93");
    // J would agree to a new file if the question came up, so the missing file afterwards shows
    // that it did not.
    Keys("{Enter}Jx");
    EXPECT_EQ(Run(frame::DirectoryPrompt), platform::kScriptExhaustedStatus);
    EXPECT_TRUE(ScreenShows(" Laufwerk (ggf. mit Pfad):"));
    EXPECT_FALSE(Exists("FINORAK.STD"));

    kill(child, SIGKILL);
    // Waiting makes sure the child is gone, and its lock with it, before the same directory is
    // tried again.
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    Keys("{Enter}");
    EXPECT_EQ(Run(frame::DirectoryPrompt), platform::kScriptExhaustedStatus);
    EXPECT_TRUE(ScreenShows("Neu anlegen"));
}

TEST_F(DirectoryPromptTest, AFileThatAppearedMeanwhileIsNeverReplaced) {
    // The examination sees no file, yet one is there when it is created.
    WriteFile("FINORAK.STD", "precious");
    // The injected code 2 makes the file look missing when it is examined. The J then leads to a
    // creation that must fail on the existing file instead of emptying it.
    platform::InjectFileFault(platform::FileOp::Open, 2, "FINORAK.STD");
    Keys("{Enter}J");
    EXPECT_EQ(Run(frame::DirectoryPrompt), platform::kScriptExhaustedStatus);
    EXPECT_EQ(ReadFile("FINORAK.STD"), "precious");
    EXPECT_EQ(Row(23), ErrorRow(" >>>   F E H L E R   5   <<<"));
}

TEST_F(DirectoryPromptTest, AFailedCreationIsReportedAndLeavesNoBrokenFile) {
    struct Case {
        const char* file;
        platform::FileOp op;
        const char* keys;
    } cases[] = {
        {"FINORAK.STD", platform::FileOp::Write, "{Enter}J"},
        {"FINORAK.STD", platform::FileOp::Sync, "{Enter}J"},
        {"FINORAK.B93", platform::FileOp::Write, "{Enter}J{Space}J"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The last case needs both files missing, as its script first creates the master data and
        // closes the note before the bookings file fails.
        std::remove("FINORAK.STD");
        std::remove("FINORAK.B93");
        platform::InjectFileFault(c.op, 101, c.file);
        Keys(c.keys);
        EXPECT_EQ(Run(frame::DirectoryPrompt), platform::kScriptExhaustedStatus);
        EXPECT_EQ(Row(23), ErrorRow(" >>>  Achtung: Die Diskette oder Festplatte ist voll!  <<<"));
        // A failed sync counts like a failed write: the file is removed in both cases, so that the
        // next start does not meet a partial one.
        EXPECT_FALSE(Exists(c.file));
        platform::ClearFileFaults();
    }
}

TEST_F(DirectoryPromptTest, AFailedFinalOpenEndsWithItsCode) {
    struct Case {
        // Codes 5 and 152 become the exit status unchanged. 256 does not fit into the eight bits
        // of a status and would read as 0, success, so it ends with 1; 103 ends with 44.
        platform::IoResult code;
        int status;
    } cases[] = {{5, 5}, {152, 152}, {256, 1}, {103, 44}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // This also removes the log of the previous pass. Each pass therefore writes a first log
        // entry again, and the open that fails is the third one every time.
        MakeDataFiles();
        // The bookings file is opened for its examination, for the change
        // log's first entry, and then for work.
        platform::InjectFileFault(platform::FileOp::Open, c.code, "FINORAK.B93", 2);
        Keys("{Enter}x{Esc}");
        frame::InitTermination();
        int bells = platform::ScriptBackendStats().bells;
        EXPECT_EQ(Run(frame::DirectoryPrompt), c.status);
        EXPECT_EQ(platform::ScriptBackendStats().bells, bells + 1);
        platform::ClearFileFaults();
    }
}

}  // namespace
