#!/usr/bin/env bash
# Moving through a list of 16,000 records (8,000 names, each in C:\A and C:\B).
#
# Headless: 10,000 navigation keys (Down, PgDn, End, Home, PgUp, Up mixed)
# against a run with only Esc; prints microseconds a key, best of BENCH_RUNS
# runs (default 5).
#
# In tmux (80x25): the bytes the program sends to the terminal a key, for line
# moves inside the view, line moves that scroll it, and page moves.
#
# BENCH_NAMES=8000  names, so 2 * BENCH_NAMES records (a build holds 16,382)
# BENCH_BUILD, BENCH_WORK: see bench-lib.sh
set -euo pipefail
source "$(dirname "$0")/bench-lib.sh"
bench_setup tmux

runs="${BENCH_RUNS:-5}"
names="${BENCH_NAMES:-8000}"
nav="$work/navigation"
make_pairs "$nav" "$names"
build_tables "$nav/tree" "$nav/home"
records=$(( $(stat -c %s "$nav/home/DUPES.IDX") / 18 ))

# 100 keys a cycle, 100 cycles; every run ends with Esc.
cycle="Down*30 PgDn*8 Up*20 PgUp*3 End Up*15 PgUp*2 Home Down*15 PgDn*5"
count=10000
keys=""
for (( i = 0; i < count / 100; i++ )); do keys+="$cycle "; done

# timed OUT KEYS: the wall time of a headless run of the list with KEYS,
# appended to OUT.
timed() {
    local start end
    start=$EPOCHREALTIME
    TWINHUNT_DRIVES="C=$nav/tree" TWINHUNT_HOME="$nav/home" TWINHUNT_KEYS="$2" "$program" >/dev/null
    end=$EPOCHREALTIME
    elapsed "$start" "$end" >> "$1"
    echo >> "$1"
}
: > "$nav/keys.txt"
: > "$nav/esc.txt"
for (( run = 0; run < runs; run++ )); do
    timed "$nav/keys.txt" "${keys}Esc"
    timed "$nav/esc.txt" Esc
done
t_keys=$(least "$nav/keys.txt")
t_esc=$(least "$nav/esc.txt")
echo "records $records, headless: $count keys ${t_keys}s, Esc alone ${t_esc}s," \
    "$(awk -v k="$t_keys" -v e="$t_esc" -v n="$count" 'BEGIN { printf "%.2f", (k - e) / n * 1e6 }') us a key"

# Line moves and page moves apart: 10,000 of each, down and back up again
# (line moves from the top, page moves from the top to the end and back).
pages=$(( records / 15 < 5000 ? records / 15 : 5000 ))
line_keys="Down*5000 Up*5000 Esc"
page_keys=""
for (( i = 0; i < 10000 / (2 * pages); i++ )); do page_keys+="PgDn*$pages PgUp*$pages "; done
page_count=$(( 10000 / (2 * pages) * 2 * pages ))
: > "$nav/lines.txt"; : > "$nav/pages.txt"
for (( run = 0; run < runs; run++ )); do
    timed "$nav/lines.txt" "$line_keys"
    timed "$nav/pages.txt" "${page_keys}Esc"
done
echo "headless: a line move $(awk -v k="$(least "$nav/lines.txt")" -v e="$t_esc" 'BEGIN { printf "%.2f", (k - e) / 10000 * 1e6 }') us," \
    "a page move $(awk -v k="$(least "$nav/pages.txt")" -v e="$t_esc" -v n="$page_count" 'BEGIN { printf "%.2f", (k - e) / n * 1e6 }') us"

tmux_start
stamps="$nav/stamps.txt"
tmux_run "$stamps" TWINHUNT_DRIVES="C=$nav/tree" TWINHUNT_HOME="$nav/home" -- "$program"
wait_for_screen "$ListRow"
wait_quiet "$stamps"
screen="$(tm capture-pane -p -t bench)"
rows=$(grep -Ec "$ListRow" <<< "$screen")
row="$(grep -Em1 "$ListRow" <<< "$screen")"
row="${row#*║}"
width=$(LC_ALL=C.UTF-8 bash -c 'echo ${#1}' _ "${row%%║*}")
echo "in tmux, the first screen: $(sent "$stamps") bytes; a list of $rows rows of $width cells"

# What a move may send: whole list rows, each with a cursor position and a
# colour (20 bytes at most), and the one cell of the Path window that tells
# C:\A\ from C:\B\ (21). A line move inside the view changes two rows; a
# line move that scrolls changes at most every row of the view.
line_budget=$(( 2 * (width + 20) + 21 ))
scroll_budget=$(( rows * (width + 20) + 21 ))

# moves KIND KEY N [BUDGET]: sends KEY N times and prints the bytes a key.
moves() {
    local before after verdict=""
    before=$(sent "$stamps")
    tm send-keys -t bench -N "$3" "$2"
    wait_quiet "$stamps"
    after=$(sent "$stamps")
    if [ $# -gt 3 ]; then
        verdict=" (at most $4: $( [ $(( after - before )) -le $(( $4 * $3 )) ] && echo holds || echo missed))"
    fi
    printf '%-22s %4s keys %6s bytes %7.1f bytes a key%s\n' "$1" "$3" $(( after - before )) \
        "$(awk -v b=$(( after - before )) -v n="$3" 'BEGIN { print b / n }')" "$verdict"
}
moves "Down inside the view" Down $(( rows - 1 )) "$line_budget"
moves "Down scrolling" Down 100 "$scroll_budget"
moves "Up inside the view" Up $(( rows - 1 )) "$line_budget"
moves "Up scrolling" Up 50 "$scroll_budget"
moves "PgDn" PageDown 50
moves "PgUp" PageUp 25
moves "End" End 1
moves "Home" Home 1
tm send-keys -t bench Escape
tmux_wait_end
