#!/bin/sh
# Whole processes over a full year of 32767 bookings, each timed in turn
# with a peer on the same bookings (farm-bench --vs, medians, ratio pair by
# pair): FINORAK's reports to the printer (headless through finorak-script,
# the printer a file) and finorak-export against ledger's and hledger's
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
# second item, "Ende"; a step down would start the DOS shell).
keys() {
    pauses=$(head -c 3000 /dev/zero | tr '\0' x)
    printf '1993{Enter}{Enter}a%s{Enter}da%s{Enter}%s{Esc}e{Enter}x' \
        '{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}' "$1" "$pauses" >"$2"
}
keys '{Up}{Up}{Up}{Up}{Up}' tables.keys
keys '{Up}{Up}{Up}' sums.keys
keys '{Up}{Up}{Enter}' ledger.keys
keys '{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Up}' income.keys
keys '{Up}{Up}{Up}{Up}{Up}{Up}{Up}' expense.keys

# The output goes to /dev/null on both sides.
report() { echo "sh -c 'exec $build/finorak-script --keys $1 >/dev/null; true'"; }
quiet() { echo "sh -c 'exec $* >/dev/null'"; }
pair() {
    echo "== $1"
    shift
    a=$1
    b=$2
    eval "farm-bench -n $runs --vs \"$b\" -- $a"
}
export FINORAK_LPT1="$folder/printer.prn"
pair "both tables and the total result vs ledger register" \
    "$(report tables.keys)" "$(quiet ledger -f year.journal register)"
pair "sums of the accounts vs ledger balance" \
    "$(report sums.keys)" "$(quiet ledger -f year.journal balance)"
pair "money accounts vs hledger register Geld" \
    "$(report ledger.keys)" "$(quiet hledger -f year.journal register Geld)"
pair "the income table vs ledger register Einnahmen" \
    "$(report income.keys)" "$(quiet ledger -f year.journal register Einnahmen)"
pair "the expense table vs ledger register Ausgaben" \
    "$(report expense.keys)" "$(quiet ledger -f year.journal register Ausgaben)"
pair "finorak-export csv vs ledger print" \
    "$(quiet "$build/finorak-export" -j 1993 --format csv)" "$(quiet ledger -f year.journal print)"
pair "finorak-export journal vs hledger print" \
    "$(quiet "$build/finorak-export" -j 1993 --format journal)" \
    "$(quiet hledger -f year.journal print)"
