#!/usr/bin/env bash
# The tag menu's commands (F8 and a letter) and find (/) over tables of
# 100,000 and 1,000,000 records (BENCH_RECORDS), made straight on disk by
# make-tables.cpp, in headless runs.
#
# Each figure is the wall time of a run with the command minus that of a
# baseline run with the same keys but the command, the two interleaved, the
# tables put back as they were before every run; median and spread (least
# and most) of BENCH_RUNS pairs (default 7), in milliseconds.
#   F8 X:  "F8 X Esc" against "Esc" (the menu's reading of the table and
#          its counts included: they are part of every command)
#   menu:  "F8 Esc Esc" against "Esc"
#   F8 u:  with every file tagged by F8 w * first, against that alone
#   /:     from the last row, the name of the last group, whose other row
#          is the last but one: the search wraps and reads the whole table;
#          "End / N... Enter Esc" against "End / N... Esc Esc"
#   peak:  the most memory a run took (GNU time), for the list alone, F8 N
#          and the find
#
# BENCH_BUILD, BENCH_WORK: see bench-lib.sh
set -euo pipefail
source "$(dirname "$0")/bench-lib.sh"
bench_setup

runs="${BENCH_RUNS:-7}"
g++ -std=c++20 -O2 -o "$work/make-tables" bench/make-tables.cpp

# run HOME KEYS: the wall time of one headless run, in seconds.
run() { headless_seconds "$work" "$1" "$2"; }

# figure HOME LABEL KEYS BASELINE: median and spread of KEYS - BASELINE.
figure() {
    local home="$1" label="$2" keys="$3" baseline="$4" i a b
    : > "$home/diff.txt"
    for (( i = 0; i < runs; i++ )); do
        cp "$home/pristine.IDX" "$home/DUPES.IDX"
        a=$(run "$home" "$keys")
        cp "$home/pristine.IDX" "$home/DUPES.IDX"
        b=$(run "$home" "$baseline")
        awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f\n", (a - b) * 1000 }' >> "$home/diff.txt"
    done
    sort -n "$home/diff.txt" | awk -v label="$label" '{ v[NR] = $1 } END {
        printf "  %-6s median %8.2f ms   spread %8.2f .. %8.2f\n", label, v[int((NR + 1) / 2)], v[1], v[NR] }'
}

for records in ${BENCH_RECORDS:-100000 1000000}; do
    home="$work/tags-$records"
    rm -rf "$home" && mkdir -p "$home"
    "$work/make-tables" "$records" "$home"
    # MaxFiles plays no part in showing tables: any length is shown.
    cp "$home/DUPES.IDX" "$home/pristine.IDX"
    echo "records $records ($(stat -c %s "$home/DUPES.IDX") bytes of index), $runs runs:"
    figure "$home" "menu" "F8 Esc Esc" "Esc"
    for letter in n o l s f d t i; do
        figure "$home" "F8 $letter" "F8 $letter Esc" "Esc"
    done
    figure "$home" "F8 w" "F8 w * Enter Esc" "Esc"
    # U with every file tagged (by W first).
    figure "$home" "F8 u" "F8 w * Enter F8 u Esc" "F8 w * Enter Esc"
    last=$(printf 'N%07d' $(( records / 2 - 1 )) | sed 's/./& /g')
    figure "$home" "/" "End / $last Enter Esc" "End / $last Esc Esc"
    # --list of the same tables (no file of theirs on disk: every host path
    # looked up and not found), against --version.
    : > "$home/list.txt"
    for (( i = 0; i < runs; i++ )); do
        a=$EPOCHREALTIME
        TWINHUNT_DRIVES="C=$work" TWINHUNT_HOME="$home" "$program" --list > /dev/null
        b=$EPOCHREALTIME
        TWINHUNT_DRIVES="C=$work" TWINHUNT_HOME="$home" "$program" --version > /dev/null
        c=$EPOCHREALTIME
        awk -v a="$a" -v b="$b" -v c="$c" 'BEGIN { printf "%.2f\n", ((b - a) - (c - b)) * 1000 }' >> "$home/list.txt"
    done
    sort -n "$home/list.txt" | awk '{ v[NR] = $1 } END {
        printf "  --list median %8.2f ms   spread %8.2f .. %8.2f\n", v[int((NR + 1) / 2)], v[1], v[NR] }'
    # Peak memory (GNU time): the list alone, a keep-one command, a find.
    if [ -x /usr/bin/time ]; then
        for keys in "Esc" "F8 n Esc" "End / $last Enter Esc"; do
            cp "$home/pristine.IDX" "$home/DUPES.IDX"
            TWINHUNT_DRIVES="C=$work" TWINHUNT_HOME="$home" TWINHUNT_KEYS="$keys" \
                /usr/bin/time -f "  peak %M KB: $keys" "$program" >/dev/null 2>"$home/time.txt" || true
            tail -n 1 "$home/time.txt"
        done
    fi
done
