#!/bin/sh
# CPU time the program uses while it waits for a key: started in a private
# tmux server on fresh books of 1993, measured over a few seconds each at
# the main menu, in the booking form and with a pick list open.
# Usage: tools/idle-cpu.sh [program] [seconds]
set -eu
program=$(realpath "${1:-build/finorak}")
seconds=${2:-10}
folder=$(mktemp -d)
socket=idle-cpu-$$
trap 'tmux -L $socket kill-server 2>/dev/null || true; rm -rf "$folder"' EXIT

tm() { tmux -L "$socket" "$@"; }
wait_for() {
    i=0
    until tm capture-pane -p -t idle | grep -q -- "$1"; do
        i=$((i + 1))
        if [ $i -gt 100 ]; then echo "idle-cpu: \"$1\" never came" >&2; exit 1; fi
        sleep 0.1
    done
}
# CPU time of all the program's threads in nanoseconds (schedstat is finer
# than the clock ticks of /proc/PID/stat)
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%.0f", sum }'; }
measure() {
    sleep 1
    before=$(cpu_ns "$pid")
    sleep "$seconds"
    after=$(cpu_ns "$pid")
    awk -v what="$1" -v ns=$((after - before)) -v s="$seconds" \
        'BEGIN { printf "%s: %.1f µs CPU per second\n", what, ns / 1000 / s }'
}

cd "$folder"
tm new-session -d -s idle -x 80 -y 25 "env LANG=C.UTF-8 TERM=tmux-256color $program"
wait_for "Kalenderjahr ?"
pid=$(tm list-panes -t idle -F '#{pane_pid}')
tm send-keys -t idle 1993 Enter
wait_for "Laufwerk"
tm send-keys -t idle Enter
wait_for "FINORAK.STD"
tm send-keys -t idle j
wait_for "Taste ..."
tm send-keys -t idle Space
wait_for "FINORAK.B93"
tm send-keys -t idle j
wait_for "Zeitraum: 01.01. - 31.12.1993"
measure "main menu"
tm send-keys -t idle b Enter
wait_for "Bitte auf eine Taste"
tm send-keys -t idle Space
wait_for "B U C H U N G   1"
measure "booking form"
tm send-keys -t idle F7
wait_for "Neutrales Konto"
measure "pick list open"
