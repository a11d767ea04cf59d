// The libFuzzer entry of finorak-fuzz: FINORAK_FUZZ_TARGET names the target
// (a folder name under tests/fuzz/corpus/), see tools/fuzz.sh.
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_targets.h"

namespace {
const fuzzing::FuzzTarget* target = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* name = std::getenv("FINORAK_FUZZ_TARGET");
    target = name == nullptr ? nullptr : fuzzing::FindFuzzTarget(name);
    if (target == nullptr) {
        std::fprintf(stderr, "finorak-fuzz: FINORAK_FUZZ_TARGET names none of:");
        for (const fuzzing::FuzzTarget& each : fuzzing::FuzzTargets())
            std::fprintf(stderr, " %.*s", static_cast<int>(each.name.size()), each.name.data());
        std::fprintf(stderr, "\n");
        std::exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    target->run(data, size);
    return 0;
}
