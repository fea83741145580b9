#!/usr/bin/env bash
# Times the start of TwinHunt on existing tables (the list shown, then Esc)
# from an empty working directory and from one of BENCH_NAMES files (default
# 100,000), interleaved with a bare listing of that directory (list-names.cpp:
# readdir only). A start looks for TWINHUNT.INI in the working directory: the
# target is that the start in the full directory takes at most 1.2 times the
# start in the empty one plus one bare listing. Prints the median ratio of
# BENCH_RUNS rounds (default 21) with its spread (least and greatest), and the
# median times. Then times the start in the empty directory with the
# runtime linked in (TWINHUNT_STATIC_RUNTIME=ON) against the system's shared
# libraries (OFF), interleaved, and prints the median ratio with its spread.
# With strace, last: the system calls of a start on the tables of a tree of
# BENCH_CALL_FILES files (default 16000; tree-N of BENCH_TREES when there is
# one) with the program's directory at each depth of BENCH_DEPTHS (default
# "3 8 20 40") below /, and how often a build of that tree lists the program's
# directory (getdents64 on it from its start).
#
# BENCH_BUILD, BENCH_WORK: see bench-lib.sh
set -euo pipefail
source "$(dirname "$0")/bench-lib.sh"
bench_setup

runs="${BENCH_RUNS:-21}"
names="${BENCH_NAMES:-100000}"
g++ -std=c++20 -O2 -o "$work/list-names" bench/list-names.cpp

full="$work/startup-$names"
if [ ! -f "$full.made" ]; then
    rm -rf "$full" && mkdir -p "$full"
    (cd "$full" && seq 1 "$names" | sed 's/^/file number /; s/$/.txt/' | xargs -d '\n' touch)
    : > "$full.made"
fi
empty="$work/startup-empty"
rm -rf "$empty" && mkdir -p "$empty"
make_pairs "$work/startup-tables" 1
build_tables "$work/startup-tables/tree" "$work/startup-tables/home"

# run DIRECTORY [PROGRAM]: one start in DIRECTORY, its seconds.
run() {
    local start end
    start=$EPOCHREALTIME
    (cd "$1" && TWINHUNT_DRIVES="C=/" TWINHUNT_HOME="$work/startup-tables/home" TWINHUNT_KEYS=Esc "${2:-$program}" >/dev/null)
    end=$EPOCHREALTIME
    elapsed "$start" "$end"
}
list() {
    local start end
    start=$EPOCHREALTIME
    "$work/list-names" "$full" >/dev/null
    end=$EPOCHREALTIME
    elapsed "$start" "$end"
}

run "$full" >/dev/null # warm the directory's cache
: > "$work/startup.txt"
for (( round = 0; round < runs; round++ )); do
    echo "$(run "$empty") $(run "$full") $(list)" >> "$work/startup.txt"
done

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio_median=$(awk '{ printf "%.4f\n", $2 / ($1 + $3) }' "$work/startup.txt" | median)
ratio_least=$(awk '{ printf "%.4f\n", $2 / ($1 + $3) }' "$work/startup.txt" | sort -g | head -n 1)
ratio_most=$(awk '{ printf "%.4f\n", $2 / ($1 + $3) }' "$work/startup.txt" | sort -g | tail -n 1)
printf 'names %s, %s rounds\n' "$names" "$runs"
printf 'start, empty directory:   %.1f ms (median)\n' "$(awk '{ print $1 * 1000 }' "$work/startup.txt" | median)"
printf 'start, full directory:    %.1f ms\n' "$(awk '{ print $2 * 1000 }' "$work/startup.txt" | median)"
printf 'bare listing:             %.1f ms\n' "$(awk '{ print $3 * 1000 }' "$work/startup.txt" | median)"
printf 'full / (empty + listing): %s [%s-%s]\n' "$ratio_median" "$ratio_least" "$ratio_most"
awk -v r="$ratio_median" 'BEGIN { print (r <= 1.2 ? "target held: at most 1.2" : "target missed: more than 1.2") }'

# The same start with the other linking, built beside the first.
if [ "${BENCH_STATIC_RUNTIME:-ON}" = ON ]; then
    static="$program"
    shared="$(bench_build "${BENCH_BUILD:-build}-shared" OFF)"
else
    shared="$program"
    static="$(bench_build "${BENCH_BUILD:-build}-static" ON)"
fi
run "$empty" "$shared" >/dev/null
: > "$work/linking.txt"
for (( round = 0; round < runs; round++ )); do
    echo "$(run "$empty" "$static") $(run "$empty" "$shared")" >> "$work/linking.txt"
done
printf 'shared libraries loaded:  %s linked in, %s shared\n' \
    "$(ldd "$static" | grep -c '=>')" "$(ldd "$shared" | grep -c '=>')"
printf 'start, runtime linked in: %.1f ms (median)\n' "$(awk '{ print $1 * 1000 }' "$work/linking.txt" | median)"
printf 'start, shared libraries:  %.1f ms\n' "$(awk '{ print $2 * 1000 }' "$work/linking.txt" | median)"
printf 'shared / linked in:       %s [%s-%s]\n' \
    "$(awk '{ printf "%.4f\n", $2 / $1 }' "$work/linking.txt" | median)" \
    "$(awk '{ printf "%.4f\n", $2 / $1 }' "$work/linking.txt" | sort -g | head -n 1)" \
    "$(awk '{ printf "%.4f\n", $2 / $1 }' "$work/linking.txt" | sort -g | tail -n 1)"

# System calls of a start by the depth of the program's directory (its
# levels are named in lower case, as most are: each needs its parent's names).
if ! command -v strace >/dev/null; then
    echo "strace is missing: no system-call figures" >&2
    exit 0
fi
files="${BENCH_CALL_FILES:-16000}"
tree="${BENCH_TREES:-}/tree-$files"
[ -n "${BENCH_TREES:-}" ] && [ -d "$tree" ] || tree="$(bench_tree "$files")"
if [ "$(stat -f -c %T /dev/shm 2>/dev/null)" = "tmpfs" ]; then calls="/dev/shm/twinhunt-calls-$$"; else calls="$work/calls"; fi
rm -rf "$calls" && mkdir -p "$calls/cwd"
trap 'rm -rf "$calls"' EXIT
levels=$(( $(tr -cd / <<< "$calls" | wc -c) ))
# count_calls HOME: the system calls of one headless start on HOME's tables,
# the list drawn, then Esc, with the drives as they are by default.
count_calls() {
    (cd "$calls/cwd" && env -u TWINHUNT_DRIVES TWINHUNT_HOME="$1" TWINHUNT_KEYS=Esc \
        strace -f -c -o "$calls/strace.txt" "$program" >/dev/null 2>&1 || true)
    awk '/total/ { print $4 }' "$calls/strace.txt"
}
build_home="$calls/built"
mkdir -p "$build_home"
(cd "$calls/cwd" && TWINHUNT_DRIVES="C=$tree" TWINHUNT_HOME="$build_home" TWINHUNT_KEYS=Esc \
    strace -f -y -e trace=getdents64 -o "$calls/listings.txt" "$program" 'C:\' >/dev/null 2>&1 || true)
printf 'listings of the program'"'"'s directory by a build of %s files: %s\n' "$files" \
    "$(grep -F "<$build_home>" "$calls/listings.txt" | grep -vc '= 0$' || true)"
read -r -a depths <<< "${BENCH_DEPTHS:-3 8 20 40}"
for depth in "${depths[@]}"; do
    home="$calls"
    for (( level = levels; level < depth; level++ )); do home="$home/level"; done
    if [ "$depth" -lt "$levels" ]; then echo "depth $depth: $calls is deeper"; continue; fi
    mkdir -p "$home" && cp "$build_home"/DUPES.* "$home"/
    printf 'start, list drawn, Esc, home at depth %2s: %s system calls\n' "$depth" "$(count_calls "$home")"
done
