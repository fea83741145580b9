#!/usr/bin/env bash
# F8 C and F8 E: comparing the contents of every name's files, and keeping
# one of each identical set, in headless runs.
#
# F8 C: a tree of BENCH_CONTENT_MB megabytes (default 2048) of names found
# three times each, in A, B and C, all three of one size: A's and B's alike,
# C's different in its last byte, so that every file is compared and read
# whole. Warm cache (every file read once before). In each of BENCH_RUNS
# rounds (default 7), interleaved: "F8 c Enter Esc", its baseline "Esc", and
# cat of every compared file to /dev/null. The figure is the median and
# spread of (compare - baseline) / cat, and the medians in seconds; the
# program on its default threads (TWINHUNT_READAHEAD unset).
#
# F8 E: tables of BENCH_RECORDS records (default 1,000,000) made by
# make-tables.cpp, with a DUPES.SET bound to them that puts each name's two
# files in one set; "F8 e Esc" against "Esc", and "Esc" against "Esc" with
# no DUPES.SET (what reading the sets and marking the rows adds to a start).
#
# BENCH_BUILD, BENCH_WORK: see bench-lib.sh
set -euo pipefail
source "$(dirname "$0")/bench-lib.sh"
bench_setup

runs="${BENCH_RUNS:-7}"

# run HOME KEYS: the wall time of one headless run, in seconds.
run() { headless_seconds "$work" "$1" "$2"; }

# summary FILE LABEL UNIT: median and spread of the file's numbers.
summary() {
    sort -n "$1" | awk -v label="$2" -v unit="$3" '{ v[NR] = $1 } END {
        printf "  %-22s median %9.3f %s   spread %9.3f .. %9.3f\n", label, v[int((NR + 1) / 2)], unit, v[1], v[NR] }'
}

# --- F8 C --------------------------------------------------------------
megabytes="${BENCH_CONTENT_MB:-2048}"
tree="$work/contents-$megabytes"
home="$work/contents-home-$megabytes"
if [ ! -d "$tree" ]; then
    python3 - "$tree" "$megabytes" <<'PY'
import os, random, sys
top, total = sys.argv[1], int(sys.argv[2]) << 20
random.seed(11)
for side in "ABC":
    os.makedirs(os.path.join(top, side), exist_ok=True)
written, i = 0, 0
while written < total:
    size = random.randint(1 << 18, 24 << 20)
    data = bytearray(os.urandom(size))
    name = "F%05d.BIN" % i
    for side in "AB":
        with open(os.path.join(top, side, name), "wb") as f:
            f.write(data)
    data[-1] ^= 0xFF
    with open(os.path.join(top, "C", name), "wb") as f:
        f.write(data)
    written += 3 * size
    i += 1
PY
fi
rm -rf "$home" && mkdir -p "$home"
printf 'SearchDirectories=C:\\%s\n' "$(basename "$tree")" > "$home/TWINHUNT.INI"
run "$home" "Esc" >/dev/null
cat "$tree"/*/* > /dev/null
files=$(find "$tree" -type f | wc -l)
echo "F8 C over $files files, $(du -sm "$tree" | cut -f1) MB, $runs rounds:"
: > "$home/ratio.txt"; : > "$home/compare.txt"; : > "$home/cat.txt"
for (( i = 0; i < runs; i++ )); do
    rm -f "$home/DUPES.SET"
    a=$(run "$home" "F8 c Enter Esc")
    rm -f "$home/DUPES.SET"
    b=$(run "$home" "Esc")
    start=$EPOCHREALTIME
    cat "$tree"/*/* > /dev/null
    c=$(elapsed "$start" "$EPOCHREALTIME")
    awk -v a="$a" -v b="$b" -v c="$c" 'BEGIN { printf "%.4f\n", (a - b) / c }' >> "$home/ratio.txt"
    awk -v a="$a" -v b="$b" 'BEGIN { printf "%.4f\n", a - b }' >> "$home/compare.txt"
    echo "$c" >> "$home/cat.txt"
done
summary "$home/ratio.txt" "F8 C / cat" "x"
summary "$home/compare.txt" "F8 C" "s"
summary "$home/cat.txt" "cat" "s"

# --- F8 E --------------------------------------------------------------
g++ -std=c++20 -O2 -o "$work/make-tables" bench/make-tables.cpp
for records in ${BENCH_RECORDS:-1000000}; do
    home="$work/sets-$records"
    rm -rf "$home" && mkdir -p "$home"
    "$work/make-tables" "$records" "$home"
    cp "$home/DUPES.IDX" "$home/pristine.IDX"
    # Each name's two files in set 1 of its group, every group compared.
    python3 - "$home" <<'PY'
import os, struct, sys
home = sys.argv[1]
index = os.path.join(home, "DUPES.IDX")
info = os.stat(index)
records = info.st_size // 18
with open(os.path.join(home, "DUPES.SET"), "wb") as f:
    f.write(struct.pack("<QQI", info.st_dev, info.st_ino, records))
    f.write(struct.pack("<IB", 1, 1) * records)
PY
    cp "$home/DUPES.SET" "$home/pristine.SET"
    echo "F8 E over $records records, $runs rounds:"
    : > "$home/keep.txt"; : > "$home/open.txt"
    for (( i = 0; i < runs; i++ )); do
        cp "$home/pristine.IDX" "$home/DUPES.IDX"
        cp "$home/pristine.SET" "$home/DUPES.SET"
        a=$(run "$home" "F8 e Esc")
        cp "$home/pristine.IDX" "$home/DUPES.IDX"
        b=$(run "$home" "Esc")
        rm -f "$home/DUPES.SET"
        c=$(run "$home" "Esc")
        awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f\n", (a - b) * 1000 }' >> "$home/keep.txt"
        awk -v b="$b" -v c="$c" 'BEGIN { printf "%.2f\n", (b - c) * 1000 }' >> "$home/open.txt"
    done
    summary "$home/keep.txt" "F8 e" "ms"
    summary "$home/open.txt" "start with the sets" "ms"
done
