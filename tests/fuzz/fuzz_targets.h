// The readers that take bytes from outside (data files, the terminal, key
// scripts, typed dates, the change log and its listing, saved printer
// bytes), each as one function over any input. libFuzzer drives them in the
// fuzz build; the test replays the kept inputs through them in every build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace fuzzing {

struct FuzzTarget {
    std::string_view name;  // also the folder of its inputs under tests/fuzz/corpus/
    void (*run)(const std::uint8_t* data, std::size_t size);
};

const std::vector<FuzzTarget>& FuzzTargets();

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
// A finding must stop the run in every build, not only under a sanitizer.
inline void Require(bool holds) {
    if (!holds) std::abort();
}
// The target of that name, null when there is none.
const FuzzTarget* FindFuzzTarget(std::string_view name);

}  // namespace fuzzing
