// The headless program starts as the program on a terminal does.
#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

// A master data save past the file size limit is a full disk to the
// headless program too, not its end by a signal.
TEST(ProgramMain, TheHeadlessProgramHandlesSignalsAsTheProgramDoes) {
    testsupport::TempDir dir;
    WriteFile("FINORAK.STD", std::string(4476, '\0'));
    WriteFile("FINORAK.B93", std::string(72, ' '));
    WriteFile("keys.txt", "{Enter}{Enter}S{Enter}{Ctrl-B}Schulze{Esc}j{Dump}");
    // 8 or 16 KB, by the shell's unit: the start's log entry fits, the save's does not.
    testsupport::ShellRun run =
        testsupport::RunShell(std::string("ulimit -f 16; exec ") + FINORAK_SCRIPT_BINARY +
                              " --keys keys.txt --dump screens.txt --date 1993-05-01");
    EXPECT_EQ(run.status, 250) << run.errors;  // the keys used up, the program waiting
    EXPECT_NE(ReadFile("screens.txt").find("Die Diskette oder Festplatte ist voll!"),
              std::string::npos)
        << ReadFile("screens.txt");
    EXPECT_EQ(ReadFile("FINORAK.STD"), std::string(4476, '\0'));
}

}  // namespace
