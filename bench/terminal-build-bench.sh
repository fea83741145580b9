#!/usr/bin/env bash
# The cost of drawing a build in a real terminal: the 16,000-file build of
# build-bench.sh, from scratch, once headless and once in tmux (80x25).
#
# Headless it runs from start to exit (TWINHUNT_KEYS=Esc). In tmux it runs from
# start to the last byte of the first frame that shows the list: the pane's
# output is stamped as it arrives (output-stamps.cpp), and once the list is
# on the screen and the pane has been quiet for 300 ms the last stamp is the
# end; then Esc ends the program. Best of BENCH_RUNS runs (default 5) each;
# prints the drawing overhead in percent.
#
# BENCH_FILES=16000  files in the tree
# BENCH_BUILD, BENCH_WORK: see bench-lib.sh
set -euo pipefail
source "$(dirname "$0")/bench-lib.sh"
bench_setup tmux

runs="${BENCH_RUNS:-5}"
files="${BENCH_FILES:-16000}"
tree="$(bench_tree "$files")"
home="$work/terminal-home"
tmux_start
stamps="$work/terminal-stamps.txt"

: > "$work/headless.txt"
: > "$work/terminal.txt"
for (( run = 0; run < runs; run++ )); do
    rm -rf "$home" && mkdir -p "$home"
    start=$EPOCHREALTIME
    TWINHUNT_DRIVES="C=$tree" TWINHUNT_HOME="$home" TWINHUNT_KEYS=Esc "$program" 'C:\' >/dev/null
    end=$EPOCHREALTIME
    echo "$(elapsed "$start" "$end")" >> "$work/headless.txt"

    rm -rf "$home" && mkdir -p "$home"
    tmux_run "$stamps" TWINHUNT_DRIVES="C=$tree" TWINHUNT_HOME="$home" -- "$program" 'C:\'
    wait_for_screen "$ListRow"
    wait_quiet "$stamps"
    echo "$(elapsed "$(cat "$stamps.start")" "$(last_stamp "$stamps")") $(sent "$stamps")" >> "$work/terminal.txt"
    tm send-keys -t bench Escape
    tmux_wait_end
done
entries=$(( $(stat -c %s "$home/DUPES.IDX") / 18 ))
headless=$(least "$work/headless.txt")
terminal=$(least "$work/terminal.txt")
bytes=$(awk -v t="$terminal" '$1 == t { print $2; exit }' "$work/terminal.txt")
echo "files $files ($entries in the tables): headless ${headless}s, in tmux ${terminal}s ($bytes bytes sent)," \
    "drawing overhead $(awk -v h="$headless" -v t="$terminal" 'BEGIN { printf "%.1f", (t - h) / h * 100 }')%"
