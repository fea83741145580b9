#!/usr/bin/env bash
# Times headless table builds of TwinHunt on generated trees against two
# baselines run interleaved with it on the same tree:
#   the floor: bench/floor-walk.c, readdir and fstatat on every entry;
#   find DIR -type f -printf '%f\n' | sort -f | uniq -di
# Each round runs the three once, in an order that turns every round; the
# figures are the median of the rounds' ratios with their range, so that a
# busy moment of the machine costs both sides of a ratio alike. The program's
# directory is on a tmpfs where one exists (/dev/shm); the cost of the durable
# commit on the disk (fsync of both tables and of the directory) is given
# apart, as is the idle run (the list of 2 records, left at once), peak memory,
# 16,000 files of one name against 16,000 distinct names, and above 16,382
# files a key in the list. Writes its figures to $work/build-figures.txt,
# which bench/plot-build.sh draws.
#
# BENCH_SIZES="1000 4000 16000 100000 1000000"  file counts; above 16,382 the
#                                               program runs with MaxFiles raised
# BENCH_ROUNDS=11     rounds per tree (at most 5 above 100,000 files)
# BENCH_TREES=$work   where the trees are made and kept (they are large)
# BENCH_BEFORE=PATH   another twinhunt (a build of an earlier commit) run in the
#                     same rounds: the figures add this build over that one
# BENCH_BUILD, BENCH_WORK: see bench-lib.sh
set -euo pipefail
source "$(dirname "$0")/bench-lib.sh"
bench_setup

rounds="${BENCH_ROUNDS:-11}"
read -r -a sizes <<< "${BENCH_SIZES:-1000 4000 16000 100000 1000000}"
trees="${BENCH_TREES:-$work}"
mkdir -p "$trees"

floor="$work/floor-walk"
cc -O2 -o "$floor" bench/floor-walk.c

gnu_time=0
if /usr/bin/time -f '%e' true >/dev/null 2>&1; then gnu_time=1; fi

# The program's directory: on a tmpfs when there is one, so that the fsync of
# the commit costs what it costs any durable writer there (next to nothing);
# its cost on the disk is measured apart.
if [ "$(stat -f -c %T /dev/shm 2>/dev/null)" = "tmpfs" ]; then
    homes="$(mktemp -d /dev/shm/twinhunt-bench.XXXXXX)"
    trap 'rm -rf "$homes"' EXIT
    home_kind="tmpfs (/dev/shm)"
else
    homes="$work/homes"
    mkdir -p "$homes"
    home_kind="the disk ($work; no tmpfs at /dev/shm)"
fi

# measure OUT CMD...: runs CMD, appends "seconds kilobytes" to OUT (kilobytes
# "-" without GNU time, which reports the peak resident set). A build that
# finds no duplicates ends with status 4; the status is not what is measured.
measure() {
    local out="$1" start end memory="-"
    shift
    start=$EPOCHREALTIME
    if [ "$gnu_time" -eq 1 ]; then
        /usr/bin/time -f '%M' -o "$work/time.txt" "$@" || true
        memory=$(tail -n 1 "$work/time.txt")
    else
        "$@" || true
    fi
    end=$EPOCHREALTIME
    echo "$(elapsed "$start" "$end") $memory" >> "$out"
}

# median FILE COLUMN: the median of a column of numbers.
median() {
    awk -v c="$2" '$c != "-" { print $c }' "$1" | sort -g |
        awk '{ m[NR] = $1 } END { if (!NR) print "-"; else if (NR % 2) print m[(NR + 1) / 2]; else print (m[NR / 2] + m[NR / 2 + 1]) / 2 }'
}

# ratios A B: per round, line i of A over line i of B; prints "median min max".
ratios() {
    paste -d' ' "$1" "$2" | awk '{ print $1 / $3 }' | sort -g |
        awk '{ r[NR] = $1 } END { m = NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2; printf "%.3f %.3f %.3f", m, r[1], r[NR] }'
}

# settings HOME FILES: a TWINHUNT.INI that raises MaxFiles above 16,382 files.
settings() {
    if [ "$2" -gt 16382 ]; then printf 'MaxFiles=10,000,000\n' > "$1/TWINHUNT.INI"; fi
}

# program_run HOME TREE OUT: a build from scratch, left at once from the list.
program_run() {
    rm -f "$1/DUPES.IDX" "$1/DUPES.DAT"
    TWINHUNT_DRIVES="C=$2" TWINHUNT_HOME="$1" TWINHUNT_KEYS=Esc measure "$3" "${4:-$program}" 'C:\' >/dev/null 2>&1
}
before="${BENCH_BEFORE:-}"
kinds=3
if [ -n "$before" ]; then kinds=4; fi

# The idle program: started on the tables of two records, left at once.
make_pairs "$work/idle" 1
build_tables "$work/idle/tree" "$work/idle/home"
: > "$work/idle.txt"
for (( run = 0; run < 3 * rounds; run++ )); do
    TWINHUNT_HOME="$work/idle/home" TWINHUNT_KEYS=Esc measure "$work/idle.txt" "$program" >/dev/null
done
idle_time=$(median "$work/idle.txt" 1)
idle_kb=$(median "$work/idle.txt" 2)

figures="$work/build-figures.txt"
echo "# files program_s floor_s find_s vs_floor min max vs_find min max peak_kb dup_files" > "$figures"
printf '%-9s %10s %9s %9s  %-20s %-20s %8s %9s\n' files twinhunt_s floor_s find_s "vs floor [range]" \
    "vs find [range]" peak_MB dup_files
for files in "${sizes[@]}"; do
    tree="$trees/tree-$files"
    if [ ! -d "$tree" ]; then
        bench/make-tree.sh --files "$files" --dirs $(( files / 20 )) --depth 4 --repeat 30 --long 10 \
            --seed "$files" "$tree" >&2
    fi
    home="$homes/home-$files"
    rm -rf "$home" && mkdir -p "$home"
    settings "$home" "$files"
    n=$rounds
    if [ "$files" -gt 100000 ] && [ "$n" -gt 5 ]; then n=5; fi
    : > "$work/program.txt"; : > "$work/floor.txt"; : > "$work/find.txt"; : > "$work/before.txt"
    for (( round = 0; round < n; round++ )); do
        for (( k = 0; k < kinds; k++ )); do
            case $(( (round + k) % kinds )) in
                0) program_run "$home" "$tree" "$work/program.txt" ;;
                1) measure "$work/floor.txt" "$floor" "$tree" >/dev/null ;;
                2) measure "$work/find.txt" bash -c 'find "$1" -type f -printf "%f\n" | sort -f | uniq -di >/dev/null' _ "$tree" ;;
                3) program_run "$home" "$tree" "$work/before.txt" "$before" ;;
            esac
        done
    done
    if [ -n "$before" ]; then
        read -r vs_before before_min before_max <<< "$(ratios "$work/program.txt" "$work/before.txt")"
        echo "$files files: this build $(median "$work/program.txt" 1)s, BENCH_BEFORE $(median "$work/before.txt" 1)s:" \
            "${vs_before}x [$before_min-$before_max]"
    fi
    entries=$(( $(stat -c %s "$home/DUPES.IDX") / 18 ))
    read -r vs_floor floor_min floor_max <<< "$(ratios "$work/program.txt" "$work/floor.txt")"
    read -r vs_find find_min find_max <<< "$(ratios "$work/program.txt" "$work/find.txt")"
    p_time=$(median "$work/program.txt" 1); p_kb=$(median "$work/program.txt" 2)
    f_time=$(median "$work/floor.txt" 1); s_time=$(median "$work/find.txt" 1)
    echo "$files $p_time $f_time $s_time $vs_floor $floor_min $floor_max $vs_find $find_min $find_max $p_kb $entries" >> "$figures"
    printf '%-9s %10s %9s %9s  %-20s %-20s %8s %9s\n' "$files" "$p_time" "$f_time" "$s_time" \
        "${vs_floor}x [$floor_min-$floor_max]" "${vs_find}x [$find_min-$find_max]" \
        "$( [ "$p_kb" = "-" ] && echo - || awk -v k="$p_kb" 'BEGIN { printf "%.1f", k / 1024 }')" "$entries"
done
echo "idle (2 records, Esc): ${idle_time}s, peak ${idle_kb} KB; the program's directory on $home_kind"
awk -v idle_kb="$idle_kb" '
    /^#/ { next }
    {
        limit = $1 > 16000 ? 1.3 : 1.2
        if ($1 >= 16000)
            printf "%d files: build %.2fx the floor walk [%.2f-%.2f] (%.1fx allowed): %s\n", $1, $5, $6, $7, limit,
                $5 <= limit ? "holds" : "missed"
        if (idle_kb != "-" && $11 != "-")
            printf "%d files: peak memory idle + %d KB = %.1f bytes a file (40 allowed)\n", $1, $11 - idle_kb,
                ($11 - idle_kb) * 1024 / $1
    }' "$figures"

# The durable commit on the disk: the 16,000-file build with its directory on
# the disk of the work directory, interleaved with the same on the tmpfs.
if [ "$home_kind" != "${home_kind#tmpfs}" ] && [ -d "$trees/tree-16000" ]; then
    disk_home="$work/home-disk"
    shm_home="$homes/home-commit"
    rm -rf "$disk_home" "$shm_home" && mkdir -p "$disk_home" "$shm_home"
    : > "$work/disk.txt"; : > "$work/shm.txt"
    for (( round = 0; round < rounds; round++ )); do
        program_run "$disk_home" "$trees/tree-16000" "$work/disk.txt"
        program_run "$shm_home" "$trees/tree-16000" "$work/shm.txt"
    done
    awk -v d="$(median "$work/disk.txt" 1)" -v s="$(median "$work/shm.txt" 1)" 'BEGIN {
        printf "durable commit on the disk: %.4fs against %.4fs on the tmpfs: %.1f ms more\n", d, s, (d - s) * 1000 }'
fi

# 16,000 files of one name against 16,000 distinct names, in one directory
# each: with MaxFiles raised (the stable sort) and at the default (the
# partition-exchange sort, quadratic over a run of equal names).
same_tree() { # DIR NAME-PATTERN
    local dir="$1" pattern="$2" i name
    [ -f "$dir/made" ] && return
    rm -rf "$dir" && mkdir -p "$dir/tree"
    for (( i = 0; i < 16000; i++ )); do
        printf -v name "$pattern" "$i"
        mkdir -p "$dir/tree/D$(( i / 100 ))/E$(( i % 100 ))"
        : > "$dir/tree/D$(( i / 100 ))/E$(( i % 100 ))/$name"
    done
    : > "$dir/made"
}
same_tree "$trees/one-name" 'SAME.DAT'
same_tree "$trees/distinct-names" 'N%07d.DAT'
for limit in raised default; do
    one_home="$homes/one-$limit"; distinct_home="$homes/distinct-$limit"
    rm -rf "$one_home" "$distinct_home" && mkdir -p "$one_home" "$distinct_home"
    if [ "$limit" = raised ]; then settings "$one_home" 20000; settings "$distinct_home" 20000; fi
    : > "$work/one.txt"; : > "$work/distinct.txt"; : > "$work/distinct-before.txt"
    n=$rounds; [ "$limit" = default ] && n=3
    for (( round = 0; round < n; round++ )); do
        program_run "$one_home" "$trees/one-name/tree" "$work/one.txt"
        program_run "$distinct_home" "$trees/distinct-names/tree" "$work/distinct.txt"
        if [ -n "$before" ]; then
            program_run "$distinct_home" "$trees/distinct-names/tree" "$work/distinct-before.txt" "$before"
        fi
    done
    if [ -n "$before" ]; then
        read -r ratio low high <<< "$(ratios "$work/distinct.txt" "$work/distinct-before.txt")"
        printf '16,000 files in 16,160 directories, MaxFiles %s: this build over BENCH_BEFORE %sx [%s-%s]\n' \
            "$limit" "$ratio" "$low" "$high"
    fi
    # Distinct names make no tables: that build ends with status 4.
    read -r ratio low high <<< "$(ratios "$work/one.txt" "$work/distinct.txt")"
    printf '16,000 files of one name, MaxFiles %s: %.4fs against %.4fs for distinct names: %sx [%s-%s]\n' \
        "$limit" "$(median "$work/one.txt" 1)" "$(median "$work/distinct.txt" 1)" "$ratio" "$low" "$high"
done

# A key in the list of the big tables: Down, PgDn and End/Home, 2,000 of
# each, less the list left at once.
for files in "${sizes[@]}"; do
    [ "$files" -gt 16382 ] || continue
    home="$homes/home-$files"
    [ -f "$home/DUPES.IDX" ] || continue
    for keys in "Down*2000" "PgDn*2000" "End Home End Up"; do
        script="$keys"
        if [ "$keys" = "End Home End Up" ]; then script=$(printf 'End Home %.0s' $(seq 1000)); fi
        : > "$work/keys.txt"; : > "$work/esc.txt"
        for (( round = 0; round < 5; round++ )); do
            TWINHUNT_HOME="$home" TWINHUNT_KEYS="$script Esc" measure "$work/keys.txt" "$program" >/dev/null
            TWINHUNT_HOME="$home" TWINHUNT_KEYS=Esc measure "$work/esc.txt" "$program" >/dev/null
        done
        label="${keys%%\**}"; [ "$keys" = "End Home End Up" ] && label="End, Home"
        awk -v k="$(least "$work/keys.txt")" -v e="$(least "$work/esc.txt")" -v f="$files" -v l="$label" 'BEGIN {
            us = (k - e) / 2000 * 1e6
            printf "%d records: %s in the list: %.1f us a key (1 ms allowed): %s\n", f, l, us, us < 1000 ? "holds" : "missed" }'
    done
done
