#include "platform/workers.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

namespace {

// Every part once, whoever runs it, each one done when it is awaited.
std::vector<int> Squares(int parts) {
    std::vector<int> squares(static_cast<std::size_t>(parts), -1);
    const std::function<void(int)> work = [&squares](int part) {
        squares[static_cast<std::size_t>(part)] = part * part;
    };
    platform::StartParts(parts, work);
    std::vector<int> seen;
    for (int part = 0; part < parts; ++part) {
        platform::AwaitPart(part);
        seen.push_back(squares[static_cast<std::size_t>(part)]);
    }
    platform::FinishParts();
    return seen;
}

TEST(Workers, EveryPartIsDoneOnceWhenItIsAwaited) {
    for (int parts : {0, 1, 2, 7, 500}) {
        std::vector<int> seen = Squares(parts);
        ASSERT_EQ(seen.size(), static_cast<std::size_t>(parts));
        for (int part = 0; part < parts; ++part) EXPECT_EQ(seen[part], part * part) << parts;
    }
}

// The program's end stops the parts: none runs once it returns, none is
// taken later, and the next call of the helpers works as before.
TEST(Workers, TheEndLeavesNoPartRunningAndTakesNoMore) {
    std::atomic<int> begun{0}, ended{0};
    const std::function<void(int)> work = [&begun, &ended](int) {
        ++begun;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++ended;
    };
    platform::StartParts(200, work);
    platform::AwaitPart(0);
    platform::StopParts();
    int stoppedAt = begun;
    EXPECT_EQ(ended, stoppedAt);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(begun, stoppedAt);
    EXPECT_LT(stoppedAt, 200);
    std::vector<int> seen = Squares(50);
    ASSERT_EQ(seen.size(), 50u);
    EXPECT_EQ(seen[49], 49 * 49);
}

// A child made by fork while the helpers run has none of them; it must not
// wait for them (the harness runs the program in such children).
TEST(Workers, AChildMadeByForkRunsItsPartsToo) {
    Squares(500);
    for (int round = 0; round < 20; ++round) {
        pid_t child = fork();
        if (child == 0) {
            alarm(10);
            std::vector<int> seen = Squares(300);
            _exit(seen.size() == 300 && seen[299] == 299 * 299 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "round " << round;
        EXPECT_EQ(WEXITSTATUS(status), 0);
        Squares(50);
    }
}

// A program bound to one core (taskset, a container's CPU set) starts no
// helper, which would only take turns with it: its own thread runs every
// part.
TEST(Workers, OnOneCoreTheProgramsThreadRunsEveryPart) {
    pid_t child = fork();
    if (child == 0) {
        alarm(10);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        if (sched_setaffinity(0, sizeof one, &one) != 0) _exit(2);
        std::vector<int> seen = Squares(100);
        std::error_code error;
        auto threads = std::distance(std::filesystem::directory_iterator("/proc/self/task", error),
                                     std::filesystem::directory_iterator());
        _exit(seen.size() == 100 && seen[99] == 99 * 99 && threads == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
