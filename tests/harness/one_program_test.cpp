// Fifty programs started at the same moment on one data directory: exactly
// one gets the books, every other one says that another program has them
// and touches no file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "harness/fixtures.h"
#include "harness/harness.h"
#include "support/test_support.h"

namespace harness {
namespace {

constexpr int kPrograms = 50;
constexpr int kSawLock = 251;

TEST(OnePerDirectory, FiftyAtOnceExactlyOneGetsTheBooks) {
    fs::path dir = FreshDirectory("fifty");
    WriteAll(dir, SmallYear());
    ASSERT_EQ(RunProgramIn(dir, Plan{}).status, kKeysUsedUp);  // the log exists from here on
    Files before = ReadAll(dir);

    fs::path signals = FreshDirectory("fifty-signals");
    fs::path start = signals / "start", release = signals / "release";
    Plan plan;
    plan.answers.insert(plan.answers.begin(),
                        {"von einem anderen Programm bearbeitet!", "", 0, kSawLock});
    plan.startWhen = start;
    plan.holdUntil = release;
    std::vector<Running> programs;
    for (int i = 0; i < kPrograms; ++i) programs.push_back(StartProgramIn(dir, plan));
    testsupport::WriteFile(start, "");  // all of them start now

    // The one that got the books holds them until every other one has ended.
    std::vector<Outcome> ended;
    for (int round = 0; round < 3000 && static_cast<int>(ended.size()) < kPrograms - 1; ++round) {
        for (Running& program : programs) {
            if (program.pid < 0) continue;
            int status = 0;
            pid_t done = waitpid(program.pid, &status, WNOHANG);
            if (done != program.pid) continue;
            Outcome o;
            o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            close(program.reports);
            program.pid = -1;
            ended.push_back(o);
        }
        usleep(10000);
    }
    std::string statuses;
    for (const Outcome& o : ended) statuses += " " + std::to_string(o.status);
    ASSERT_EQ(static_cast<int>(ended.size()), kPrograms - 1) << "statuses:" << statuses;
    for (const Outcome& o : ended) EXPECT_EQ(o.status, kSawLock);
    EXPECT_EQ(ReadAll(dir), before) << "a program that did not get the books touched a file";

    testsupport::WriteFile(release, "");
    int holders = 0;
    for (Running& program : programs) {
        if (program.pid < 0) continue;
        ++holders;
        EXPECT_EQ(FinishProgram(program).status, kKeysUsedUp);
    }
    EXPECT_EQ(holders, 1);
    std::printf("%d programs at once: 1 got the books, %zu saw the lock message\n", kPrograms,
                ended.size());
}

}  // namespace
}  // namespace harness
