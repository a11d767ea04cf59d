#include "platform/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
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

TEST_F(Printer, BytesAreAppendedUnchangedWithCrLfLines) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    std::ofstream("report.prn") << "before";
    SetDestination((dir.path() / "report.prn").string());
    ASSERT_EQ(platform::PrinterOpen(), 0);
    EXPECT_EQ(platform::PrinterWrite(all), 0);
    EXPECT_EQ(platform::PrinterWriteLn("Seite 1"), 0);
    EXPECT_EQ(platform::PrinterWriteLn(), 0);
    EXPECT_EQ(ReadFile("report.prn"), "before" + all + "Seite 1\r\n\r\n");
}

TEST_F(Printer, WithoutDestinationTheBytesGoToLpt1Prn) {
    unsetenv("FINORAK_LPT1");
    ASSERT_EQ(platform::PrinterOpen(), 0);
    EXPECT_EQ(platform::PrinterWrite("\x1b@"), 0);
    EXPECT_EQ(ReadFile("LPT1.PRN"), "\x1b@");
}

TEST_F(Printer, CommandGetsTheBytesThroughAPipe) {
    SetDestination("|cat > piped.prn; echo noise; echo more >&2");
    ASSERT_EQ(platform::PrinterOpen(), 0);
    EXPECT_EQ(platform::PrinterWriteLn("Zeile\x84"), 0);
    // Opening again ends the command after it has read everything.
    SetDestination((dir.path() / "other.prn").string());
    ASSERT_EQ(platform::PrinterOpen(), 0);
    EXPECT_EQ(ReadFile("piped.prn"), "Zeile\x84\r\n");
}

TEST_F(Printer, CommandThatEndsGivesWriteFault) {
    SetDestination("|exit 0");
    ASSERT_EQ(platform::PrinterOpen(), 0);
    std::string page(4096, 'x');
    platform::IoResult code = 0;
    for (int attempt = 0; attempt < 500 && code == 0; ++attempt) {
        code = platform::PrinterWrite(page);
        if (code == 0) usleep(2000);
    }
    EXPECT_EQ(code, 160);  // and no SIGPIPE ended the test
}

TEST_F(Printer, PrinterMissingAtStartIsUsedOnceItIsThere) {
    SetDestination((dir.path() / "later" / "out.prn").string());
    EXPECT_EQ(platform::PrinterOpen(), 152);
    EXPECT_EQ(platform::PrinterWrite("lost"), 152);
    std::filesystem::create_directory("later");
    EXPECT_EQ(platform::PrinterWrite("kept"), 0);
    EXPECT_EQ(ReadFile("later/out.prn"), "kept");

    platform::InjectFileFault(platform::FileOp::Write, 159, "out.prn");
    EXPECT_EQ(platform::PrinterWrite("no paper"), 159);
    EXPECT_EQ(platform::PrinterWrite("!"), 0);
    EXPECT_EQ(ReadFile("later/out.prn"), "kept!");
}

// Devices as destinations: a full one gives 101, a pipe that nobody reads
// 152 at once instead of stopping the program.
TEST_F(Printer, DevicesReportFullAndNotReady) {
    SetDestination("/dev/full");
    ASSERT_EQ(platform::PrinterOpen(), 0);
    EXPECT_EQ(platform::PrinterWriteLn("Seite 1"), 101);
    ASSERT_EQ(mkfifo("nobody-reads", 0600), 0);
    SetDestination((dir.path() / "nobody-reads").string());
    EXPECT_EQ(platform::PrinterOpen(), 152);
    EXPECT_EQ(platform::PrinterWrite("x"), 152);
}

TEST_F(Printer, FileNamedLpt1WritesToTheChannel) {
    SetDestination((dir.path() / "doc.prn").string());
    ASSERT_EQ(platform::PrinterOpen(), 0);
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
    EXPECT_EQ(ReadFile("doc.prn"), "LPTlptPrn.");
    EXPECT_FALSE(std::filesystem::exists("LPT1"));
}

}  // namespace
