#!/bin/sh
# Fails when an include in src/ points to a higher layer. The layers, lowest
# first; an include may point to its own layer or a lower one:
#   platform <- store <- ui <- masterdata, bookings, reports, utilities,
#            export, import, tax <- frame <- programs (and src/main.cpp)
# Terminal and host headers belong to the platform alone; the platform's
# files lie in its rooms terminal/, files/ and printer/, or at its root when
# all rooms share them. ncurses, cairo with FreeType and Nettle are each
# included in one file. The companion programs and the folders of the library
# they link (export, import, tax) use no screen: they include nothing of
# frame/, ui/ or the terminal room; the interactive program's main lies beside them, in src/.
# Usage: check-layers.sh [SOURCE_FOLDER]   (default: src beside this script)
src="${1:-$(dirname "$0")/../src}"
cd "$src" || exit 2

layer() {
    case "$1" in
        platform) echo 0 ;;
        store) echo 1 ;;
        ui) echo 2 ;;
        masterdata | bookings | reports | utilities | export | import | tax) echo 3 ;;
        frame) echo 4 ;;
        programs | main.cpp) echo 5 ;;
        *) echo "" ;;
    esac
}

# The one accepted exception: the error box opens its window from the store.
accepted() { [ "$1" = "store/error_box.cpp" ] && [ "$2" = "ui/windows.h" ]; }

# Whether the file belongs to the programs without a screen.
screenless() {
    case "$1" in
        programs/* | export/* | import/* | tax/*) return 0 ;;
        *) return 1 ;;
    esac
}

faults=0
for file in $(find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||' | sort); do
    folder="${file%%/*}"
    own=$(layer "$folder")
    if [ -z "$own" ]; then
        echo "$file: the folder $folder has no layer" >&2
        faults=$((faults + 1))
        continue
    fi
    case "$file" in
        platform/terminal/* | platform/files/* | platform/printer/*) ;;
        platform/*/*)
            room="${file#platform/}"
            echo "$file: the platform has no room ${room%%/*}/" >&2
            faults=$((faults + 1))
            ;;
    esac
    for target in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file"); do
        to=$(layer "${target%%/*}")
        if [ -z "$to" ]; then
            echo "$file: includes \"$target\", which is in no layer" >&2
            faults=$((faults + 1))
        elif [ "$to" -gt "$own" ] && ! accepted "$file" "$target"; then
            echo "$file: includes \"$target\" from a higher layer" >&2
            faults=$((faults + 1))
        elif screenless "$file"; then
            case "$target" in
                frame/* | ui/* | platform/terminal/*)
                    echo "$file: includes \"$target\", a screen, into a program without one" >&2
                    faults=$((faults + 1))
                    ;;
            esac
        fi
    done
    if [ "$own" -ne 0 ] &&
        grep -Eq '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(n?curses|unistd|fcntl|termios|signal|dirent|poll|pwd|sys/)' "$file"; then
        echo "$file: includes a terminal or host header outside the platform" >&2
        faults=$((faults + 1))
    fi
done
# Each library header in one file: "header|the one file".
for pair in "n\?curses|platform/terminal/terminal_backend.cpp" \
    "cairo|platform/printer/pdf_writer.cpp" "ft2build|platform/printer/pdf_writer.cpp" \
    "nettle/|store/sha256.cpp"; do
    header="${pair%%|*}"
    owner="${pair#*|}"
    for file in $(grep -rl "^[[:space:]]*#[[:space:]]*include[[:space:]]*<$header" . | sed 's|^\./||'); do
        if [ "$file" != "$owner" ]; then
            echo "$file: includes <$header…>, which belongs to $owner alone" >&2
            faults=$((faults + 1))
        fi
    done
done
[ "$faults" -eq 0 ] && exit 0
echo "$faults include(s) against the layers" >&2
exit 1
