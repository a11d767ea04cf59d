#!/bin/sh
# The reliability harness in full, by hand: every length of a cut master
# data file and a full year of 32767 bookings typed through the booking form
# (which takes minutes), on top of what `make test` runs. Prints the figures.
#   tools/harness-full.sh [BUILD]   (default build; `make build` first)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
FINORAK_HARNESS_FULL=1 "$build/test_harness" --gtest_brief=1 2>&1 |
    grep -vE "^(Running main|Note: Google Test filter)"
