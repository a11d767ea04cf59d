// The printer destination "pdf:FOLDER": one PDF file per print job.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>

#include "frame/main_screen_fixture.h"
#include "pdf/pdf_tools.h"
#include "platform/files/files.h"
#include "platform/printer/pdf_writer.h"
#include "platform/printer/printer.h"
#include "platform/terminal/script_backend.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;

// The names of the files in a folder.
std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.insert(entry.path().filename().string());
    return names;
}

class PdfDestination : public ::testing::Test {
  protected:
    void SetUp() override {
        // 31.12.2026 08:15:30 local time names the files of this test.
        std::tm local{};
        local.tm_year = 2026 - 1900;
        local.tm_mon = 11;
        local.tm_mday = 31;
        local.tm_hour = 8;
        local.tm_min = 15;
        local.tm_sec = 30;
        local.tm_isdst = -1;
        platform::SetPdfJobTime(std::mktime(&local));
        UseFolder((dir.path() / "Ausdrucke" / "2026").string());
    }
    void TearDown() override {
        platform::ClearFileFaults();
        platform::SetPdfJobTime(0);
        platform::SetPdfMostPages(0);
        unsetenv("FINORAK_LPT1");
        platform::PrinterOpen();
    }
    void UseFolder(const std::string& folder) {
        setenv("FINORAK_LPT1", ("pdf:" + folder).c_str(), 1);
        platform::PrinterOpen();
    }
    fs::path Folder() const { return dir.path() / "Ausdrucke" / "2026"; }

    testsupport::TempDir dir;
};

TEST_F(PdfDestination, EachJobWithCharactersBecomesOneNewFile) {
    // A missing folder is made; the sheet request starts a new page.
    ASSERT_EQ(platform::PrinterWrite("\x1b@\x1bM       Seite 1\r\n"), 0);
    ASSERT_EQ(platform::PrinterSheetEnd(), 0);
    ASSERT_EQ(platform::PrinterWriteLn("       Seite 2"), 0);
    ASSERT_EQ(platform::EndPrintJob(), 0);
    const std::string first = "FINORAK-2026-12-31-081530.pdf";
    ASSERT_EQ(FilesIn(Folder()), std::set<std::string>{first});
    EXPECT_EQ(pdftest::PageCount((Folder() / first).string()), 2);
    EXPECT_EQ(pdftest::LayoutText((Folder() / first).string()),
              "           Seite 1\n\f           Seite 2\n\f");
    std::string firstBytes = ReadFile(Folder() / first);

    // A second job in the same second takes the next free name.
    ASSERT_EQ(platform::PrinterWriteLn("\x1bM       Zweiter Auftrag"), 0);
    ASSERT_EQ(platform::EndPrintJob(), 0);
    // A job of printer commands only, or of no bytes, leaves no file.
    ASSERT_EQ(platform::PrinterWrite("\r\x1b@\x1bM"), 0);
    ASSERT_EQ(platform::EndPrintJob(), 0);
    ASSERT_EQ(platform::EndPrintJob(), 0);
    ASSERT_EQ(FilesIn(Folder()), (std::set<std::string>{first, "FINORAK-2026-12-31-081530-2.pdf"}));
    EXPECT_EQ(ReadFile(Folder() / first), firstBytes);
    EXPECT_EQ(pdftest::LayoutText((Folder() / "FINORAK-2026-12-31-081530-2.pdf").string()),
              "           Zweiter Auftrag\n\f");
}

// Each page is written as it comes out; a job of more pages than a file
// holds goes on in the next file, and every file is named after the job.
TEST_F(PdfDestination, ALongJobGoesOnInTheNextFile) {
    platform::SetPdfMostPages(2);
    platform::DescribePrintJob({"Einzelnes E/A-Konto", "01.01.–31.12.1993", "Müller"});
    ASSERT_EQ(platform::PrinterWrite("\x1bM"), 0);
    for (int page = 1; page <= 5; ++page) {
        ASSERT_EQ(platform::PrinterWriteLn("       Seite " + std::to_string(page)), 0);
        ASSERT_EQ(platform::PrinterSheetEnd(), 0);
    }
    ASSERT_EQ(platform::EndPrintJob(), 0);
    const std::string stem = "FINORAK-2026-12-31-081530-Einzelnes-E-A-Konto";
    ASSERT_EQ(FilesIn(Folder()),
              (std::set<std::string>{stem + ".pdf", stem + "-2.pdf", stem + "-3.pdf"}));
    EXPECT_EQ(pdftest::LayoutText((Folder() / (stem + "-2.pdf")).string()),
              "           Seite 3\n\f           Seite 4\n\f");
    EXPECT_EQ(pdftest::PageCount((Folder() / (stem + "-3.pdf")).string()), 1);
    // The description ended with the job.
    ASSERT_EQ(platform::PrinterWriteLn("       Ohne Namen"), 0);
    ASSERT_EQ(platform::EndPrintJob(), 0);
    EXPECT_TRUE(FilesIn(Folder()).contains("FINORAK-2026-12-31-081530.pdf"));
}

TEST_F(PdfDestination, ThePrinterKeepsItsPitchFromJobToJob) {
    // The device dialog's job sets 12 characters per inch and prints nothing;
    // a later report line of 90 columns then fits its line, as on paper.
    ASSERT_EQ(platform::PrinterWrite("\r\x1b@\x1bM"), 0);
    ASSERT_EQ(platform::EndPrintJob(), 0);
    const std::string line = std::string(7, ' ') + std::string(83, 'x');
    ASSERT_EQ(platform::PrinterWriteLn(line), 0);
    ASSERT_EQ(platform::EndPrintJob(), 0);
    EXPECT_EQ(pdftest::LayoutText((Folder() / "FINORAK-2026-12-31-081530.pdf").string()),
              "    " + line + "\n\f");
}

TEST_F(PdfDestination, FailuresArePrinterFailures) {
    // A folder that cannot be made fails the first byte: not ready.
    testsupport::WriteFile("Datei", "x");
    UseFolder((dir.path() / "Datei" / "Ausdrucke").string());
    EXPECT_EQ(platform::PrinterWrite("x"), platform::kDeviceNotReady);
    EXPECT_EQ(platform::EndPrintJob(), 0);

    // A file that cannot be written fails the job with the code of a printer.
    struct Case {
        platform::FileOp op;
        platform::IoResult injected, reported;
    };
    const Case cases[] = {
        {platform::FileOp::Write, platform::kDiskFull, platform::kDiskFull},
        {platform::FileOp::Sync, platform::kDeviceNotReady, platform::kDeviceWriteFault},
        {platform::FileOp::Rename, platform::kAccessDenied, platform::kDeviceWriteFault},
        {platform::FileOp::Create, platform::kAccessDenied, platform::kDeviceWriteFault},
    };
    UseFolder(Folder().string());
    for (const Case& c : cases) {
        platform::InjectFileFault(c.op, c.injected, "FINORAK-2026");
        ASSERT_EQ(platform::PrinterWriteLn("       Kassenbuch"), 0);
        EXPECT_EQ(platform::EndPrintJob(), c.reported);
        // Nothing is left behind, not even the temporary file.
        EXPECT_EQ(FilesIn(Folder()), std::set<std::string>{});
        platform::ClearFileFaults();
    }
    // The next job works again.
    ASSERT_EQ(platform::PrinterWriteLn("       Kassenbuch"), 0);
    EXPECT_EQ(platform::EndPrintJob(), 0);
    EXPECT_EQ(FilesIn(Folder()).size(), 1u);
}

// Runs the headless program on a key script in the current folder.
int RunProgram(const std::string& keys, std::string& screens) {
    testsupport::WriteFile("keys.txt", keys);
    std::string command = std::string(FINORAK_SCRIPT_BINARY) +
                          " --keys keys.txt --dump screens.txt --date 1993-05-01";
    int status = std::system(command.c_str());
    screens = ReadFile("screens.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(PdfDestination, EveryMenuActionThatPrintsGivesItsOwnFile) {
    testsupport::WriteFile("FINORAK.TXT",
                           "\x1b@\x1bM       FINORAK-Handbuch\r\n\f       Seite 2\r\n");
    std::string screens;
    // Create both files, print the handbook twice, end.
    UseFolder("Ausdrucke");
    ASSERT_EQ(RunProgram("{Enter}{Enter}J{Space}J"
                         "I{Down}{Down}{Enter}J"
                         "I{Enter}J"
                         "E{Enter}",
                         screens),
              0)
        << screens;
    auto files = FilesIn("Ausdrucke");
    ASSERT_EQ(files.size(), 2u) << screens;
    for (const std::string& name : files) {
        EXPECT_TRUE(name.starts_with("FINORAK-") && name.ends_with(".pdf")) << name;
        EXPECT_EQ(pdftest::LayoutText("Ausdrucke/" + name),
                  "           FINORAK-Handbuch\n\f           Seite 2\n\f");
    }

    // The printer chosen as device (its control codes alone make no file),
    // then the income table and the account sums with the total result:
    // one file each, a page for every sheet the user was asked for.
    for (const std::string& name : files) std::filesystem::remove("Ausdrucke/" + name);
    ASSERT_EQ(RunProgram("{Enter}{Enter}"
                         "A{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}D"
                         "A{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Enter}{Space}"
                         "A{Down}{Down}{Down}{Down}{Down}{Enter}{Space}{Space}{Space}"
                         "E{Enter}",
                         screens),
              0)
        << screens;
    files = FilesIn("Ausdrucke");
    ASSERT_EQ(files.size(), 2u) << screens;
    // The table fits one sheet; the sums ask for a sheet for each part.
    std::string table, sums;
    for (const std::string& name : files) {
        std::string path = "Ausdrucke/" + name;
        (pdftest::PageCount(path) == 1 ? table : sums) = path;
    }
    ASSERT_FALSE(table.empty());
    ASSERT_FALSE(sums.empty());
    EXPECT_NE(pdftest::LayoutText(table).find(
                  "\n           S U M M E :                 0.00            0.00      0.00\n"),
              std::string::npos);
    EXPECT_EQ(pdftest::PageCount(sums), 3);
    EXPECT_NE(pdftest::LayoutText(sums).find("G E S A M T E R G E B N I S"), std::string::npos);

    // A folder that cannot be written: the print shows the printer failure.
    UseFolder("FINORAK.TXT/Ausdrucke");
    EXPECT_EQ(RunProgram("{Enter}{Enter}I{Down}{Down}{Enter}J{Dump}{Esc}E{Enter}", screens), 0)
        << screens;
    EXPECT_NE(screens.find("Das Laufwerk oder der Drucker ist nicht betriebsbereit!"),
              std::string::npos)
        << screens;
}

TEST_F(PdfDestination, AFileNotWrittenAtTheJobsEndIsShownAfterTheAction) {
    testsupport::WriteFile("FINORAK.TXT", "Handbuch\r\n");
    platform::InjectFileFault(platform::FileOp::Write, platform::kDiskFull, "FINORAK-2026");
    frametest::StartMainLoopState("I{Down}{Down}{Enter}J");
    EXPECT_EQ(frametest::RunMainLoop(), platform::kScriptExhaustedStatus);
    EXPECT_TRUE(testsupport::ScreenShows("Die Diskette oder Festplatte ist voll!"));
    EXPECT_EQ(FilesIn(Folder()), std::set<std::string>{});
}

}  // namespace
