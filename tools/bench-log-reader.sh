#!/bin/sh
# Whole processes over a change log of 100,001 entries (41 MB) that
# finorak-long-log writes with its books: finorak-protokoll checking,
# following and listing it beside `openssl dgst -sha256` hashing the same
# file, and the program's start to the main menu with that log beside the
# same start with a log of one entry (farm-bench --vs, medians, the ratio
# pair by pair); then the peak memory of finorak-protokoll over logs of
# 10,001, 40,001 and 100,001 entries (the first with 10,000 bookings, the
# others with all 32,767, whose file the comparison reads whole).
# Usage: tools/bench-log-reader.sh [build folder] [runs]
set -eu
build=$(realpath "${1:-build}")
runs=${2:-7}
for tool in farm-bench openssl; do
    command -v "$tool" >/dev/null || { echo "bench-log-reader: $tool is missing" >&2; exit 2; }
done
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/long" "$folder/short" "$folder/tenth" "$folder/full"
"$build/finorak-long-log" "$folder/long"
"$build/finorak-long-log" "$folder/short" 0
"$build/finorak-long-log" "$folder/tenth" 10000
"$build/finorak-long-log" "$folder/full" 40000
# The year and the folder at the start; the keys end at the main menu.
printf '1993{Enter}{Enter}' >"$folder/start.keys"

quiet() { echo "sh -c 'exec $* >/dev/null'"; }
# The script ends with status 250 when its keys run out.
start() { echo "sh -c 'cd $1 && exec $build/finorak-script --keys $folder/start.keys >/dev/null; true'"; }
pair() {
    echo "== $1"
    eval "farm-bench -n $runs --vs \"$3\" -- $2"
}
cd "$folder/long"
pair "finorak-protokoll over 100,001 entries vs openssl dgst -sha256 of the log" \
    "$(quiet "$build/finorak-protokoll" -j 1993)" "openssl dgst -sha256 FINORAK.P93"
pair "the start with the log of 100,001 entries vs with a log of one entry" \
    "$(start "$folder/long")" "$(start "$folder/short")"

echo "== peak memory of finorak-protokoll (kB)"
for books in tenth full long; do
    cd "$folder/$books"
    entries=$(tail -n 1 FINORAK.P93 | cut -d ' ' -f 1)
    if [ -x /usr/bin/time ]; then
        /usr/bin/time -f "$entries entries: %M kB" "$build/finorak-protokoll" -j 1993 >/dev/null
    else
        echo "bench-log-reader: /usr/bin/time is missing" >&2
    fi
done
