/*
 * Runs real commands through RunProgram and checks the code it returns, that it waits for the
 * program, and that the script backend is not left suspended. The code is 0 once the program could
 * be started, else a DOS error.
 */
#include "platform/terminal/run_program.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/system.h"
#include "platform/terminal/script_backend.h"
#include "support/test_support.h"

namespace {

using testsupport::TempDir;

TEST(RunProgram, RunsTheProgramWithItsArgumentsAndWaits) {
    TempDir dir;
    testsupport::UseKeys("");
    EXPECT_EQ(platform::RunProgram("/bin/true", {}), 0);
    // sh -c gives the first word after the command to $0, so eins is $0 and zwei is $1. The sleep
    // leaves ran.txt missing if RunProgram returns early.
    EXPECT_EQ(
        platform::RunProgram("/bin/sh", {"-c", "sleep 0.1; echo $0 $1 > ran.txt", "eins", "zwei"}),
        0);
    EXPECT_EQ(testsupport::ReadFile("ran.txt"), "eins zwei\n");
    EXPECT_EQ(platform::RunProgram("/bin/false", {}), 0);    // its exit status is not looked at
    EXPECT_FALSE(platform::ScriptBackendStats().suspended);  // the terminal came back
}

TEST(RunProgram, ProgramGetsDefaultSignalDispositions) {
    TempDir dir;
    testsupport::UseKeys("");
    // An ignored signal stays ignored across exec, so without a reset SIGPIPE, signal 13, would
    // show as bit 12 (0x1000) in the child's SigIgn mask.
    signal(SIGPIPE, SIG_IGN);
    ASSERT_EQ(
        platform::RunProgram("/bin/sh", {"-c", "grep SigIgn /proc/self/status > signals.txt"}), 0);
    // The classic signals 1..31; the C library keeps two real-time ones of its own.
    std::string line = testsupport::ReadFile("signals.txt");
    ASSERT_EQ(line.rfind("SigIgn:\t", 0), 0u) << line;
    EXPECT_EQ(std::stoull(line.substr(8), nullptr, 16) & 0x7FFFFFFFull, 0u) << line;
}

TEST(RunProgram, FailedStartGivesTheDosError) {
    TempDir dir;
    testsupport::UseKeys("");
    std::ofstream("text.txt") << "no program";
    // Without an execute bit the start is refused even for root, which gives 5, access denied.
    chmod("text.txt", 0644);
    std::filesystem::create_directory("folder");
    EXPECT_EQ(platform::RunProgram("/nonexistent/command.com", {}), 2);
    EXPECT_EQ(platform::RunProgram("", {}), 2);
    EXPECT_EQ(platform::RunProgram((dir.path() / "text.txt").string(), {}), 5);
    EXPECT_EQ(platform::RunProgram((dir.path() / "folder").string(), {}), 5);
    EXPECT_FALSE(platform::ScriptBackendStats().suspended);
}

}  // namespace
