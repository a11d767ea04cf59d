#include "platform/signals.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/files/files.h"
#include "support/test_support.h"

namespace {

// A file size limit below the size of the master data (ulimit -f): the save
// fails as on a full disk, the old file stays whole, and the program lives on.
TEST(Signals, ASavePastTheFileSizeLimitIsADiskFullAndKeepsTheOldFile) {
    testsupport::TempDir dir;
    std::string old(4476, 'o');
    std::ofstream("FINORAK.STD", std::ios::binary) << old;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::InstallSignalHandling();
        rlimit limit{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string content(4476, 'n');
        _exit(platform::ReplaceFile("FINORAK.STD", content.data(), content.size()) & 0xFF);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 101);
    EXPECT_EQ(testsupport::ReadFile("FINORAK.STD"), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

}  // namespace
