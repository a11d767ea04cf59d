// Every kept input of the fuzz targets, the seeds and the findings alike,
// runs through its target in every build; a finding that comes back aborts.
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/fuzz_targets.h"
#include "support/test_support.h"

namespace {

const std::filesystem::path kCorpus =
    std::filesystem::path(FINORAK_SOURCE_DIR) / "tests/fuzz/corpus";

TEST(FuzzCorpus, EveryKeptInputRunsThroughItsTarget) {
    for (const fuzzing::FuzzTarget& target : fuzzing::FuzzTargets()) {
        std::filesystem::path folder = kCorpus / target.name;
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
        bool any = false;
        for (const auto& file : std::filesystem::directory_iterator(folder)) {
            SCOPED_TRACE(file.path().string());
            std::string bytes = testsupport::ReadFile(file.path());
            target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            any = true;
        }
        EXPECT_TRUE(any) << target.name << " has no seed";
    }
}

}  // namespace
