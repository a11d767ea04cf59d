#!/bin/sh
# Fuzzes every reader of outside input for SECONDS each (default 600):
#   tools/fuzz.sh [SECONDS] [TARGET ...]
# Builds build-fuzz with clang (address, undefined and fuzzer sanitizers).
# New inputs collect in build-fuzz/corpus/TARGET; a finding is written to
# build-fuzz/findings/ and ends the run with status 1: fix it, then keep the
# input under tests/fuzz/corpus/TARGET/ so that every test run replays it.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-600}
[ $# -gt 0 ] && shift
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFINORAK_FUZZ=ON -DFINORAK_TESTS=OFF >/dev/null
cmake --build build-fuzz --target finorak-fuzz
targets=${*:-$(ls tests/fuzz/corpus)}
mkdir -p build-fuzz/findings
status=0
for target in $targets; do
    mkdir -p "build-fuzz/corpus/$target"
    echo "fuzzing $target for ${seconds}s"
    if ! FINORAK_FUZZ_TARGET=$target build-fuzz/finorak-fuzz -max_total_time="$seconds" \
        -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="build-fuzz/findings/$target-" \
        "build-fuzz/corpus/$target" "tests/fuzz/corpus/$target" \
        >"build-fuzz/$target.log" 2>&1; then
        echo "finding in $target: see build-fuzz/$target.log and build-fuzz/findings/" >&2
        status=1
    fi
    grep -E "^stat::number_of_executed_units|^stat::new_units_added" "build-fuzz/$target.log" |
        sed "s/^/  /" || true
done
exit $status
