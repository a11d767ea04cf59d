#!/bin/sh
# Fails when a C++ file in src/, tests/ or tools/ is not formatted by the
# repository's .clang-format. Other versions of clang-format lay code out
# differently, so the check wants version 14 (Debian's clang-format).
cd "$(dirname "$0")/.." || exit 2
format=""
for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null 2>&1 &&
        "$candidate" --version | grep -q "version 14\."; then
        format="$candidate"
        break
    fi
done
if [ -z "$format" ]; then
    echo "clang-format 14 is missing (Debian package clang-format)" >&2
    exit 2
fi
files=$(find src tests tools -name '*.cpp' -o -name '*.h' | sort)
"$format" --style=file --dry-run --Werror $files || {
    echo "Not formatted; fix with: $format -i FILE..." >&2
    exit 1
}
