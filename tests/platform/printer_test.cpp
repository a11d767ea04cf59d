#include "platform/printer/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/files/files.h"
#include "support/test_support.h"

namespace {

using testsupport::ReadFile;
using testsupport::TempDir;

class Printer : public ::testing::Test {
  protected:
    void SetDestination(const std::string& destination) {
        setenv("FINORAK_LPT1", destination.c_str(), 1);
    }
    void TearDown() override {
        platform::ClearFileFaults();
        // Lets a command of the test end before its folder goes.
        unsetenv("FINORAK_LPT1");
        platform::PrinterOpen();
    }
    TempDir dir;
};

TEST_F(Printer, BytesAreCollectedAndAppendedUnchanged) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    std::ofstream("report.prn") << "before";
    SetDestination((dir.path() / "report.prn").string());
    platform::PrinterOpen();
    EXPECT_EQ(platform::PrinterWrite(all), 0);
    EXPECT_EQ(platform::PrinterWriteLn("Seite 1"), 0);
    EXPECT_EQ(platform::PrinterWriteLn(), 0);
    EXPECT_EQ(ReadFile("report.prn"), "before");  // collected until a pass-on
    EXPECT_EQ(platform::PrinterSheetEnd(), 0);
    EXPECT_EQ(ReadFile("report.prn"), "before" + all + "Seite 1\r\n\r\n");

    // A full buffer is passed on without being asked.
    std::string page(1000, 'p');
    for (int i = 0; i < 40; ++i) EXPECT_EQ(platform::PrinterWrite(page), 0);
    EXPECT_GT(ReadFile("report.prn").size(), 20000u);
    platform::EndPrintJob();
    EXPECT_EQ(ReadFile("report.prn").size(), 6 + 256 + 11 + 40000u);
}

TEST_F(Printer, NoFileBeforeTheFirstByte) {
    unsetenv("FINORAK_LPT1");
    platform::PrinterOpen();
    platform::DosFile file;
    platform::Assign(file, "LPT1:");
    EXPECT_EQ(platform::Rewrite(file, 1), 0);
    EXPECT_EQ(platform::PrinterWrite({}), 0);
    EXPECT_EQ(platform::Close(file), 0);
    platform::EndPrintJob();
    EXPECT_FALSE(std::filesystem::exists("LPT1.PRN"));
    EXPECT_EQ(platform::PrinterWrite("\x1b@"), 0);
    platform::EndPrintJob();
    EXPECT_EQ(ReadFile("LPT1.PRN"), "\x1b@");
}

// LPT1.PRN in a shared folder may be a link someone laid: it is not
// followed. A destination the user names is followed to its file.
TEST_F(Printer, TheDefaultFileIsNoLink) {
    std::ofstream("fremd.txt") << "fremd";
    std::filesystem::create_symlink("fremd.txt", "LPT1.PRN");
    unsetenv("FINORAK_LPT1");
    platform::PrinterOpen();
    EXPECT_EQ(platform::PrinterWrite("Bericht"), platform::kAccessDenied);
    platform::EndPrintJob();
    EXPECT_EQ(ReadFile("fremd.txt"), "fremd");
    SetDestination("LPT1.PRN");
    EXPECT_EQ(platform::PrinterWrite("Bericht"), 0);
    platform::EndPrintJob();
    EXPECT_EQ(ReadFile("fremd.txt"), "fremdBericht");
}

// Each job starts the command anew; when the job has ended, its command has
// read everything and is gone.
TEST_F(Printer, EachJobRunsTheCommandOnce) {
    SetDestination("|cat > job-$$.tmp && mv job-$$.tmp job-$$.prn; echo noise; echo more >&2");
    auto jobs = [] {
        std::multiset<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator("."))
            found.insert(ReadFile(entry.path()));
        return found;
    };
    EXPECT_EQ(platform::PrinterWriteLn("Zeile\x84"), 0);
    platform::EndPrintJob();
    EXPECT_EQ(jobs(), (std::multiset<std::string>{"Zeile\x84\r\n"}));
    EXPECT_EQ(platform::PrinterWrite("zwei"), 0);
    EXPECT_EQ(platform::PrinterFlush(), 0);
    EXPECT_EQ(platform::PrinterWrite("te"), 0);
    platform::EndPrintJob();
    EXPECT_EQ(jobs(), (std::multiset<std::string>{"Zeile\x84\r\n", "zweite"}));
}

TEST_F(Printer, CommandThatEndsGivesWriteFault) {
    SetDestination("|exit 0");
    std::string page(4096, 'x');
    platform::IoResult code = 0;
    for (int attempt = 0; attempt < 500 && code == 0; ++attempt) {
        code = platform::PrinterWrite(page);
        if (code == 0) usleep(2000);
    }
    EXPECT_EQ(code, 160);  // and no SIGPIPE ended the test
}

// A command that takes no byte is not ready once the patience has run out,
// and a command that does not end after its input is not waited for longer.
TEST_F(Printer, PrinterThatTakesNothingIsNotReady) {
    platform::SetPrinterPatience(300);
    SetDestination("|echo started >> starts.txt; sleep 20");
    std::string page(4096, 'x');
    platform::IoResult code = 0;
    for (int attempt = 0; attempt < 100 && code == 0; ++attempt)
        code = platform::PrinterWrite(page);
    EXPECT_EQ(code, 152);
    // The rest of the job is not offered to it: no second start, no second wait.
    for (int more = 0; more < 10; ++more) EXPECT_EQ(platform::PrinterWrite(page), 152);
    platform::EndPrintJob();
    EXPECT_EQ(ReadFile("starts.txt"), "started\n");

    SetDestination("|cat > slow.prn; sleep 3");
    EXPECT_EQ(platform::PrinterWrite("ok"), 0);
    platform::EndPrintJob();
    EXPECT_EQ(ReadFile("slow.prn"), "ok");
    platform::SetPrinterPatience(0);
}

TEST_F(Printer, PrinterMissingAtFirstIsUsedOnceItIsThere) {
    SetDestination((dir.path() / "later" / "out.prn").string());
    EXPECT_EQ(platform::PrinterWrite("lost"), 152);
    std::filesystem::create_directory("later");
    EXPECT_EQ(platform::PrinterWrite("kept"), 0);

    platform::InjectFileFault(platform::FileOp::Write, 159, "out.prn");
    EXPECT_EQ(platform::PrinterWrite("no paper"), 159);
    EXPECT_EQ(platform::PrinterWrite("!"), 0);
    EXPECT_EQ(platform::PrinterFlush(), 0);
    EXPECT_EQ(ReadFile("later/out.prn"), "kept!");
}

// Devices as destinations: a full one gives 101, reported by the flush or,
// when the bytes went before a key was awaited, by the next write; a pipe
// that nobody reads gives 152 at once instead of stopping the program.
TEST_F(Printer, DevicesReportFullAndNotReady) {
    SetDestination("/dev/full");
    EXPECT_EQ(platform::PrinterWriteLn("Seite 1"), 0);
    EXPECT_EQ(platform::PrinterFlush(), 101);
    EXPECT_EQ(platform::PrinterWriteLn("Seite 2"), 0);
    platform::PrinterPassOnBeforeWait();
    EXPECT_EQ(platform::PrinterWrite("x"), 101);
    EXPECT_EQ(platform::PrinterFlush(), 0);
    ASSERT_EQ(mkfifo("nobody-reads", 0600), 0);
    SetDestination((dir.path() / "nobody-reads").string());
    platform::PrinterOpen();
    EXPECT_EQ(platform::PrinterWrite("x"), 152);
}

TEST_F(Printer, FileNamedLpt1WritesToTheChannel) {
    SetDestination((dir.path() / "doc.prn").string());
    platform::PrinterOpen();
    for (const char* name : {"LPT1", "lpt1:", "Prn"}) {
        platform::DosFile file;
        platform::Assign(file, name);
        EXPECT_TRUE(file.isPrinter) << name;
        ASSERT_EQ(platform::Rewrite(file, 1), 0) << name;
        EXPECT_EQ(platform::BlockWrite(file, name, 3), 0);
        EXPECT_EQ(platform::Close(file), 0);
        EXPECT_EQ(platform::Close(file), 103);
    }
    EXPECT_EQ(platform::PrinterWrite("."), 0);  // the channel stayed open
    platform::EndPrintJob();
    EXPECT_EQ(ReadFile("doc.prn"), "LPTlptPrn.");
    EXPECT_FALSE(std::filesystem::exists("LPT1"));
}

}  // namespace
