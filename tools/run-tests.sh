#!/bin/sh
# Runs every test of the build folder $1. Without $2 (or with 0) it prints
# only what failed, each failing test's line with that test's output, and
# the summary; with $2 = 1 every line. ctest keeps every line in
# Testing/Temporary/LastTest.log either way.
cd "$1" || exit 2
jobs=$(nproc)
case "${2:-0}" in
0) ;;
*) exec ctest --output-on-failure -j"$jobs" --test-load "$jobs" ;;
esac
status=$(mktemp) || exit 2
{
    ctest --output-on-failure -j"$jobs" --test-load "$jobs" 2>&1
    echo $? >"$status"
} | awk '
    /^ *Start +[0-9]+: /                     { failing = 0; next }
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /      { failing = /\*\*\*/ }
    /tests passed, [0-9]+ tests? failed out of/ { summary = 1 }
    failing || summary                       { print; fflush() }
'
code=$(cat "$status")
rm -f "$status"
[ "$code" = 0 ] || echo "All output: $(pwd)/Testing/Temporary/LastTest.log"
exit "$code"
