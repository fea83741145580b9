#!/usr/bin/env bash
# Times headless table builds of TwinHunt on generated trees of 1,000, 4,000
# and 16,000 files, and on the same trees the shell's nearest equivalent:
#   find DIR -type f -printf '%f\n' | sort -f | uniq -di
# Prints one row per tree: best wall time of BENCH_RUNS runs (default 10) and
# median peak resident memory of each, and how many duplicates each found;
# then the idle run (the list of 2 records, left at once) and whether the
# targets hold.
#
# BENCH_SIZES="1000 4000 16000"  file counts (at most 16,382: one build's limit)
# BENCH_BUILD, BENCH_WORK: see bench-lib.sh
set -euo pipefail
source "$(dirname "$0")/bench-lib.sh"
bench_setup

runs="${BENCH_RUNS:-10}"
read -r -a sizes <<< "${BENCH_SIZES:-1000 4000 16000}"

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
    echo "$(elapsed "$start" "$end") $memory" >> "$out"
}

# best FILE: the least seconds and the median kilobytes of its lines (a
# run's peak varies by some pages).
best() {
    local memory
    memory=$(awk '$2 != "-" { print $2 }' "$1" | sort -n | awk '{ m[NR] = $1 } END { print NR ? m[int((NR + 1) / 2)] : "-" }')
    awk -v m="$memory" 'NR == 1 || $1 < t { t = $1 } END { printf "%.4f %s", t, m }' "$1"
}

# megabytes KB: KB in megabytes, or "-".
megabytes() { [ "$1" = "-" ] && echo - || awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

# The idle program: started on the tables of two records, left at once. Its
# few milliseconds are the most easily disturbed, so it runs more often.
make_pairs "$work/idle" 1
build_tables "$work/idle/tree" "$work/idle/home"
: > "$work/idle.txt"
for (( run = 0; run < 3 * runs; run++ )); do
    TWINHUNT_HOME="$work/idle/home" TWINHUNT_KEYS=Esc measure "$work/idle.txt" "$program" >/dev/null
done
read -r idle_time idle_kb <<< "$(best "$work/idle.txt")"

: > "$work/results.txt"
printf '%-7s %11s %8s %10s   %11s %8s %10s %10s\n' files twinhunt_s peak_MB dup_files find_sort_s peak_MB dup_files dup_names
for files in "${sizes[@]}"; do
    tree="$(bench_tree "$files")"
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
    read -r t_time t_kb <<< "$(best "$work/twinhunt.txt")"
    read -r f_time f_kb <<< "$(best "$work/find.txt")"
    echo "$files $t_time $t_kb $f_time" >> "$work/results.txt"
    printf '%-7s %11s %8s %10s   %11s %8s %10s %10s\n' "$files" "$t_time" "$(megabytes "$t_kb")" "$entries" \
        "$f_time" "$(megabytes "$f_kb")" "$found" "$names"
done

echo "idle (2 records, Esc): ${idle_time}s, peak $( [ "$idle_kb" = "-" ] && echo - || echo "$idle_kb KB")"
awk -v idle_t="$idle_time" -v idle_kb="$idle_kb" '
    function verdict(ok) { return ok ? "holds" : "missed" }
    { n[NR] = $1; t[NR] = $2; kb[NR] = $3; f[NR] = $4 }
    END {
        last = NR
        printf "within 1.5x of the baseline at %d files: %.2fx, %s\n", n[last], t[last] / f[last],
            verdict(t[last] <= 1.5 * f[last])
        for (i = 2; i <= NR; i++) {
            allowed = n[i] * log(n[i]) / (n[i - 1] * log(n[i - 1]))
            net = (t[i] - idle_t) / (t[i - 1] - idle_t)
            printf "growth %d -> %d files: %.2fx, %.2fx without the idle run (n log n allows %.2fx): %s\n",
                n[i - 1], n[i], t[i] / t[i - 1], net, allowed, verdict(net <= allowed)
        }
        if (idle_kb == "-") exit
        for (i = 1; i <= NR; i++) {
            if (kb[i] == "-") continue
            extra = (kb[i] - idle_kb) * 1024
            printf "memory at %d files: idle + %d KB = %.1f bytes a file (24 allowed): %s\n",
                n[i], kb[i] - idle_kb, extra / n[i], verdict(extra <= 24 * n[i])
        }
        if (NR > 1 && kb[1] != "-" && kb[last] != "-")
            printf "memory growth %d -> %d files: %.1f bytes a file\n", n[1], n[last],
                (kb[last] - kb[1]) * 1024 / (n[last] - n[1])
    }' "$work/results.txt"
