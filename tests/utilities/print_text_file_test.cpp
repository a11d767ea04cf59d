/*
 * Prints small files with the printer directed to a file, then checks the bytes that came out, the
 * messages and the windows. Print starts a fresh program with the given keys and tells whether
 * printing came back or still waited for a key; with no keys, a waiting error box therefore shows
 * up as the exhausted script's status. Tests that print several times clear the printer in
 * between, so that each result stands alone. Failures of files and of the printer are injected
 * into the file layer and must be cleared before the next test.
 */
#include "utilities/print_text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/files.h"
#include "platform/printer/printer.h"
#include "platform/system.h"
#include "platform/terminal/script_backend.h"
#include "support/fresh_program.h"
#include "support/printer_file.h"
#include "support/test_support.h"
#include "ui/windows.h"
#include "utilities/help_screens.h"

namespace {

using testsupport::ReadFile;
using testsupport::Row;
using testsupport::ScreenShows;
using testsupport::WriteFile;

// The printer goes to a file of the test folder.
class PrintTest : public ::testing::Test {
  protected:
    // Runs after a failed test too, so an injected fault does not reach the next one.
    void TearDown() override { platform::ClearFileFaults(); }
    // Runs the print in a fresh program; the program's end status, or -1
    // when it came back.
    int Print(const char* name, const char* keys) {
        testsupport::StartFreshProgram(keys);
        return testsupport::RunUntilEnd([name] { utilities::PrintTextFile(name); });
    }
    std::string Printed() { return printer_.Take(); }
    void ClearPrinter() { printer_.Take(); }

    testsupport::TempDir dir_;
    testsupport::PrinterToFile printer_{"printer.out"};
};

TEST_F(PrintTest, CopiesTheBytesUpToTheEndMark) {
    // The literals are split because a hex escape takes in every hex digit that follows: "\xe1e"
    // or "\x1ada" would be read as one number. The escape sequence and the form feed must pass
    // through unchanged, while the end mark and the text after it must not be printed.
    WriteFile("FINORAK.TXT",
              "Gr\x81\xe1"
              "e \x84\x94\x81\r\n\x1b@\x0c"
              "Ende\x1a"
              "danach\r\n");
    EXPECT_EQ(Print("FINORAK.TXT", ""), -1);
    EXPECT_EQ(Printed(),
              "Gr\x81\xe1"
              "e \x84\x94\x81\r\n\x1b@\x0c"
              "Ende");
    // The print window is closed again.
    EXPECT_EQ(ui::WindowStack.level, 0);
    // The window's top border was in this row.
    EXPECT_EQ(Row(2), "");
}

TEST_F(PrintTest, ShowsThePrintWindowWhilePrinting) {
    WriteFile("VWL.TXT", "x");
    // The printer fails, so the error box waits on top of the print window.
    platform::InjectFileFault(platform::FileOp::Write, 160, "printer.out", 0, true);
    EXPECT_EQ(Print("VWL.TXT", ""), platform::kScriptExhaustedStatus);
    auto line = [](int n) {
        std::string s;
        // The line character takes several bytes in UTF-8, so it is appended as a string and
        // cannot be repeated as a single char.
        for (int i = 0; i < n; ++i) s += "═";
        return s;
    };
    // The title sits in 26 + 10 + 27 = 63 columns, the inner width of the next row; the frame runs
    // from column 8 to 72.
    EXPECT_EQ(Row(2), "       ╔" + line(26) + "Ausdrucken" + line(27) + "╗");
    EXPECT_EQ(Row(3), "       ║" + std::string(63, ' ') + "║");
    // The length counts bytes: 7 blanks, 3 for the frame character, 1 blank and 41 of text make
    // 52.
    EXPECT_EQ(Row(4).substr(0, 52), "       ║ Bitte warten Sie, Datei wird ausgedruckt!");
    EXPECT_EQ(Row(6).substr(0, 19), "       ║ VWL.TXT ");
    // Column 35 is the first letter of the title: frame at 8, then 26 line characters from 9 to
    // 34.
    EXPECT_EQ(testsupport::AttrAt(35, 2), 0x70);
    EXPECT_EQ(testsupport::AttrAt(8, 2), 0x3E);
    EXPECT_EQ(testsupport::AttrAt(10, 4), 0x1E);
}

TEST_F(PrintTest, NothingToPrintReportsNothing) {
    const char* contents[] = {"",
                              "\x1a"
                              "Text nach der Endemarke"};
    for (const char* content : contents) {
        SCOPED_TRACE(content);
        WriteFile("BWL.TXT", content);
        EXPECT_EQ(Print("BWL.TXT", ""), -1);  // no error box waiting for Esc
        EXPECT_EQ(Printed(), "");
    }
}

TEST_F(PrintTest, ReadOnlyAndInstalledManualsArePrintedTheCurrentFolderFirst) {
    // Installed as by make install: bin/ and share/finorak/ side by side.
    std::filesystem::create_directories(dir_.path() / "usr/bin");
    std::filesystem::create_directories(dir_.path() / "usr/share/finorak");
    platform::SetProgramDirectory((dir_.path() / "usr/bin/").string());
    WriteFile(dir_.path() / "usr/share/finorak/VWL.TXT", "installiert\x1a");
    // Without write permission, an attempt to open the manual for writing fails, unless the test
    // runs as the superuser.
    std::filesystem::permissions(dir_.path() / "usr/share/finorak/VWL.TXT",
                                 std::filesystem::perms::owner_read |
                                     std::filesystem::perms::group_read |
                                     std::filesystem::perms::others_read);
    EXPECT_EQ(Print("VWL.TXT", ""), -1);
    EXPECT_EQ(Printed(), "installiert");

    ClearPrinter();
    // The installed copy is still there, so printing "hier" shows that the current folder comes
    // first.
    WriteFile("VWL.TXT", "hier\x1a");
    EXPECT_EQ(Print("VWL.TXT", ""), -1);
    EXPECT_EQ(Printed(), "hier");
    // The fixture does not reset the program directory, so the test does it itself.
    platform::SetProgramDirectory("");
}

TEST_F(PrintTest, FailuresAreShownAndEndThePrinting) {
    // A missing file, one that cannot be opened for writing, a printer that
    // fails on the second byte.
    WriteFile("FINORAK.TXT", "abc");
    struct Case {
        const char* name;
        platform::FileOp op;
        std::string pathPart;
        // Matching operations let through before the fault: with 1, the "a" of "abc" is printed
        // and the "b" fails.
        int skip;
        platform::IoResult code;
        const char* message;
        const char* printed;
    } cases[] = {
        {"FEHLT.TXT", platform::FileOp::Open, "", 0, 0,
         " >>>  Achtung: Die Datei wurde nicht gefunden!  <<<", ""},
        {"FINORAK.TXT", platform::FileOp::Open, "FINORAK.TXT", 0, 5,
         " >>>  Achtung: Die Datei wurde nicht gefunden!  <<<", ""},
        {"FINORAK.TXT", platform::FileOp::Write, "printer.out", 1, 160,
         " >>>  Schreibfehler beim Zugriff auf ein Gerät  <<<", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ClearPrinter();
        platform::ClearFileFaults();
        // Code 0 injects nothing; that case fails because FEHLT.TXT does not exist.
        if (c.code != 0) platform::InjectFileFault(c.op, c.code, c.pathPart, c.skip);
        // The error box waits for Esc on top of the print window.
        EXPECT_EQ(Print(c.name, ""), platform::kScriptExhaustedStatus);
        EXPECT_TRUE(ScreenShows(c.message)) << platform::ScreenText();
        // With Esc the printing is over.
        platform::ClearFileFaults();
        // Set up anew so that the second run starts with the full skip count.
        if (c.code != 0) platform::InjectFileFault(c.op, c.code, c.pathPart, c.skip);
        // The first run has already printed its "a", which would otherwise make the result "aa".
        ClearPrinter();
        EXPECT_EQ(Print(c.name, "{Esc}"), -1);
        EXPECT_EQ(Printed(), c.printed);
        EXPECT_EQ(ui::WindowStack.level, 0);
    }
}

TEST_F(PrintTest, OfferPrintsOnlyOnJ) {
    WriteFile("FINORAK.TXT", "Handbuch\r\n");
    struct Case {
        const char* keys;
        // The F10 must be passed over for the j after it to count, and a small j is enough.
        // Without a J nothing may reach the printer.
        const char* printed;
    } cases[] = {{"xN", ""}, {"{F10}j", "Handbuch\r\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ClearPrinter();
        testsupport::StartFreshProgram(c.keys);
        EXPECT_EQ(testsupport::RunUntilEnd([] { utilities::ShowHandbookScreen(0); }), -1);
        EXPECT_EQ(Printed(), c.printed);
        EXPECT_EQ(ui::WindowStack.level, 0);
    }
}

}  // namespace
