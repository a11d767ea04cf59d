#!/bin/sh
# Installs the Debian packages that building needs (the build includes the
# test programs), plus the packages named as arguments (the tests: tmux for
# the end-to-end tests, ledger and hledger for the export's journal,
# groff-base and man-db for the man pages, dpkg-dev and lintian for the
# Debian package, poppler-utils for the PDF printouts; CI: clang-format, and clang with
# libclang-rt-dev for the fuzzing; the benchmarks: libbenchmark-dev), or
# names the missing ones.
missing=""
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"; }
for p in g++ cmake ninja-build libncurses-dev libgtest-dev libcli11-dev nettle-dev \
    pkgconf libcairo2-dev libxml2-dev libcsv-dev fonts-dejavu-core fonts-dejavu-extra "$@"; do
    have_pkg "$p" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
    echo "Installing:$missing"
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing && exit 0
    echo "Could not install:$missing" >&2
    exit 1
fi
echo "Missing Debian packages:$missing" >&2
echo "Install them with: sudo apt-get install$missing" >&2
exit 1
