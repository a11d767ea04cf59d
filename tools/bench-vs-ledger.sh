#!/bin/sh
# Whole processes over a full year of 32767 bookings, each timed in turn
# with a peer on the same bookings (farm-bench --vs, medians, ratio pair by
# pair): FINORAK's reports to the printer (headless through finorak-script,
# the printer /dev/null, and the ledger once into a file) and finorak-export against ledger's and hledger's
# reports of the journal that finorak-export writes.
# Usage: tools/bench-vs-ledger.sh [build folder] [runs]
set -eu
build=$(realpath "${1:-build}")
runs=${2:-7}
for tool in farm-bench ledger hledger; do
    command -v "$tool" >/dev/null || { echo "bench-vs-ledger: $tool is missing" >&2; exit 2; }
done
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
"$build/finorak-bookings" -j 1993 -n 32767 >/dev/null
"$build/finorak-export" -j 1993 --format journal -o year.journal 2>/dev/null

# Keys of one report on the printer: the year and the folder at the start,
# the printer chosen (the ninth item of the evaluation menu), the report
# reached from there with $1, a key for every pause between pages, the end
# (the menu "Ende" opens on the item position of the report, cut to its
# second item, "Ende": from the first item, the income table's, $3 steps
# down to it, as {Enter} on "DOS" would start the DOS shell).
keys() {
    pauses=$(head -c 3000 /dev/zero | tr '\0' x)
    printf '1993{Enter}{Enter}a%s{Enter}da%s{Enter}%s{Esc}e%s{Enter}x' \
        '{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}' "$1" "$pauses" "${3:-}" >"$2"
}
keys '{Up}{Up}{Up}{Up}{Up}' tables.keys
keys '{Up}{Up}{Up}' sums.keys
keys '{Up}{Up}{Enter}' ledger.keys
keys '{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Up}' income.keys '{Down}'
keys '{Up}{Up}{Up}{Up}{Up}{Up}{Up}' expense.keys

# Every run must end with status 0, the program ended through its menu.
check_ends() {
    for k in tables sums ledger income expense; do
        FINORAK_LPT1=/dev/null "$build/finorak-script" --keys $k.keys >/dev/null ||
            { echo "bench-vs-ledger: the keys of $k do not end the program" >&2; exit 2; }
    done
}
check_ends
# The output goes to /dev/null on both sides: the printer is /dev/null, as
# a printer device is a device; once more the ledger prints into a file
# made anew at each run, to show what the kernel adds for that.
report() { echo "sh -c 'exec $build/finorak-script --keys $1 >/dev/null; true'"; }
into_file() {
    echo "sh -c 'rm -f printer.prn; FINORAK_LPT1=$folder/printer.prn exec $build/finorak-script --keys $1 >/dev/null; true'"
}
quiet() { echo "sh -c 'exec $* >/dev/null'"; }
pair() {
    echo "== $1"
    shift
    a=$1
    b=$2
    eval "farm-bench -n $runs --vs \"$b\" -- $a"
}
export FINORAK_LPT1=/dev/null
pair "both tables and the total result vs ledger register" \
    "$(report tables.keys)" "$(quiet ledger -f year.journal register)"
pair "sums of the accounts vs ledger balance" \
    "$(report sums.keys)" "$(quiet ledger -f year.journal balance)"
pair "money accounts vs hledger register Geld" \
    "$(report ledger.keys)" "$(quiet hledger -f year.journal register Geld)"
pair "money accounts into a printer file vs hledger register Geld" \
    "$(into_file ledger.keys)" "$(quiet hledger -f year.journal register Geld)"
pair "the income table vs ledger register Einnahmen" \
    "$(report income.keys)" "$(quiet ledger -f year.journal register Einnahmen)"
pair "the expense table vs ledger register Ausgaben" \
    "$(report expense.keys)" "$(quiet ledger -f year.journal register Ausgaben)"
pair "finorak-export csv vs ledger print" \
    "$(quiet "$build/finorak-export" -j 1993 --format csv)" "$(quiet ledger -f year.journal print)"
pair "finorak-export journal vs hledger print" \
    "$(quiet "$build/finorak-export" -j 1993 --format journal)" \
    "$(quiet hledger -f year.journal print)"
