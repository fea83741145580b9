#!/usr/bin/env bash
# Times headless table builds of TwinHunt on generated trees of 1,000, 4,000
# and 16,000 files, and on the same trees the shell's nearest equivalent:
#   find DIR -type f -printf '%f\n' | sort -f | uniq -di
# Prints one row per tree: best wall time of BENCH_RUNS runs (default 3) and
# peak resident memory of each, and how many duplicates each found.
#
# BENCH_SIZES="1000 4000 16000"  file counts (at most 16,382: one build's limit)
# BENCH_WORK=build/bench          where the trees and program directories go
# BENCH_BUILD=build               the build directory of the program
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
build="${BENCH_BUILD:-build}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target twinhunt -j"$(nproc)" >/dev/null

work="${BENCH_WORK:-build/bench}"
runs="${BENCH_RUNS:-3}"
read -r -a sizes <<< "${BENCH_SIZES:-1000 4000 16000}"
mkdir -p "$work"
work="$(cd "$work" && pwd)"
program="$(cd "$build" && pwd)/twinhunt"

gnu_time=0
if /usr/bin/time -f '%e' true >/dev/null 2>&1; then gnu_time=1; fi

# measure OUT CMD...: runs CMD, appends "seconds kilobytes" to OUT (kilobytes
# "-" without GNU time, which reports the peak resident set).
measure() {
    local out="$1" start end memory="-"
    shift
    start=$EPOCHREALTIME
    if [ "$gnu_time" -eq 1 ]; then
        /usr/bin/time -f '%M' -o "$work/time.txt" "$@"
        memory=$(tail -n 1 "$work/time.txt")
    else
        "$@"
    fi
    end=$EPOCHREALTIME
    echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }') $memory" >> "$out"
}

# best FILE: the least seconds and the greatest kilobytes of its lines.
best() {
    awk 'NR == 1 || $1 < t { t = $1 } $2 != "-" && $2 > m { m = $2 }
         END { printf "%.4f %s", t, (m == "" ? "-" : sprintf("%.1f", m / 1024)) }' "$1"
}

printf '%-7s %11s %8s %10s   %11s %8s %10s %10s\n' files twinhunt_s peak_MB dup_files find_sort_s peak_MB dup_files dup_names
for files in "${sizes[@]}"; do
    tree="$work/tree-$files"
    if [ ! -d "$tree" ]; then
        bench/make-tree.sh --files "$files" --dirs $(( files / 20 )) --depth 4 --repeat 30 --long 10 \
            --seed "$files" "$tree"
    fi
    home="$work/home-$files"
    : > "$work/twinhunt.txt"
    : > "$work/find.txt"
    for (( run = 0; run < runs; run++ )); do
        rm -rf "$home" && mkdir -p "$home"
        # The program builds the tables, shows the list and ends at the Esc.
        TWINHUNT_DRIVES="C=$tree" TWINHUNT_HOME="$home" TWINHUNT_KEYS=Esc \
            measure "$work/twinhunt.txt" "$program" 'C:\' >/dev/null
        measure "$work/find.txt" bash -c 'find "$1" -type f -printf "%f\n" | sort -f | uniq -di >/dev/null' _ "$tree"
    done
    entries=$(( $(stat -c %s "$home/DUPES.IDX") / 18 ))
    found=$(find "$tree" -type f -printf '%f\n' | sort -f | uniq -Di | wc -l)
    names=$(find "$tree" -type f -printf '%f\n' | sort -f | uniq -di | wc -l)
    read -r t_time t_mem <<< "$(best "$work/twinhunt.txt")"
    read -r f_time f_mem <<< "$(best "$work/find.txt")"
    printf '%-7s %11s %8s %10s   %11s %8s %10s %10s\n' "$files" "$t_time" "$t_mem" "$entries" "$f_time" "$f_mem" \
        "$found" "$names"
done
