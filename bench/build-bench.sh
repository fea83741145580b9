#!/usr/bin/env bash
# Times headless table builds of TwinHunt on generated trees against
# baselines run interleaved with it on the same tree:
#   the floor: bench/floor-walk.c, readdir and fstatat on every entry;
#   the same floor walk on every processor (bench/floor-walk-threads.c);
#   find DIR -type f -printf '%f\n' | sort -f | uniq -di;
#   gdu -n -p DIR, a disk-usage scanner that stats every entry on threads;
#   fdfind -u -t f . DIR, which lists the files on threads;
#   and the program itself with TWINHUNT_READAHEAD=0 (the serial walk).
# Each round runs them once, in an order that turns every round; the
# figures are the median of the rounds' ratios with their range, so that a
# busy moment of the machine costs both sides of a ratio alike. The program's
# directory is on a tmpfs where one exists (/dev/shm); the cost of the durable
# commit on the disk (fsync of both tables and of the directory) is given
# apart, as is the idle run (the list of 2 records, left at once), peak memory,
# a build on two processors (taskset) against the floor on the same two, a
# build on a drive whose look-ups are slow (bench/slow-drive.c, FUSE) against
# the serial walk and gdu, 16,000 files of one name against 16,000 distinct
# names, the system calls of a build against the floor walk's (strace -f -c),
# and above 16,382 files a key in the list. Writes its figures to
# $work/build-figures.txt, which bench/plot-build.sh draws. Every DUPES.* and
# temporary table of a run goes before the next.
#
# BENCH_SIZES="1000 4000 16000 100000 200000 1000000"  file counts; above
#                                               16,382 the program runs with
#                                               MaxFiles raised
# BENCH_SHAPES="wide deep"  the trees: wide, directories of 20 files with
#                     about three files a name (depth 4, 30% repeated); deep,
#                     directories of 10 files down to depth 10 where most
#                     names are unique (3% repeated)
# BENCH_ROUNDS=11     rounds per tree (at most 5 above 100,000 files)
# BENCH_TREES=$work   where the trees are made and kept (they are large)
# BENCH_SLOW_US=200   the wait of each call of the slow drive, microseconds
# BENCH_BEFORE=PATH   another twinhunt (a build of an earlier commit) run in the
#                     same rounds: the figures add this build over that one
# BENCH_BUILD (default build-release, a Release build), BENCH_WORK: see bench-lib.sh
set -euo pipefail
source "$(dirname "$0")/bench-lib.sh"
export BENCH_BUILD="${BENCH_BUILD:-build-release}" BENCH_BUILD_TYPE="${BENCH_BUILD_TYPE:-Release}"
# The slow drive needs FUSE: fusermount3, the fuse3 headers and pkg-config to find them.
bench_setup gdu fdfind=fd-find fusermount3=fuse3 /usr/include/fuse3/fuse.h=libfuse3-dev pkg-config

rounds="${BENCH_ROUNDS:-11}"
read -r -a sizes <<< "${BENCH_SIZES:-1000 4000 16000 100000 200000 1000000}"
read -r -a shapes <<< "${BENCH_SHAPES:-wide deep}"
trees="${BENCH_TREES:-$work}"
mkdir -p "$trees"

floor="$work/floor-walk"
cc -O2 -o "$floor" bench/floor-walk.c
floor_threads="$work/floor-walk-threads"
cc -O2 -pthread -o "$floor_threads" bench/floor-walk-threads.c
processors=$(nproc)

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

# program_run HOME TREE OUT [PROGRAM [PREFIX...]]: a build from scratch, left
# at once from the list, by PROGRAM (default this build) run under PREFIX
# (taskset) when one is given.
program_run() {
    local home="$1" tree="$2" out="$3" binary="${4:-$program}"
    shift $(( $# < 4 ? $# : 4 ))
    rm -f "$home"/DUPES.* "$home"/DUPES_*
    TWINHUNT_DRIVES="C=$tree" TWINHUNT_HOME="$home" TWINHUNT_KEYS=Esc measure "$out" "$@" "$binary" 'C:\' >/dev/null 2>&1
}
before="${BENCH_BEFORE:-}"
kinds=7
if [ -n "$before" ]; then kinds=8; fi

# The idle program: started on the tables of two records, left at once.
make_pairs "$work/idle" 1
build_tables "$work/idle/tree" "$work/idle/home"
: > "$work/idle.txt"
for (( run = 0; run < 3 * rounds; run++ )); do
    TWINHUNT_HOME="$work/idle/home" TWINHUNT_KEYS=Esc measure "$work/idle.txt" "$program" >/dev/null
done
idle_time=$(median "$work/idle.txt" 1)
idle_kb=$(median "$work/idle.txt" 2)

# shape_tree SHAPE FILES: makes (once) and prints the tree of that shape.
shape_tree() {
    local tree
    if [ "$1" = wide ]; then
        tree="$trees/tree-$2"
        [ -d "$tree" ] || bench/make-tree.sh --files "$2" --dirs $(( $2 / 20 )) --depth 4 --repeat 30 --long 10 \
            --seed "$2" "$tree" >&2
    else
        tree="$trees/tree-$1-$2"
        [ -d "$tree" ] || bench/make-tree.sh --files "$2" --dirs $(( $2 / 10 )) --depth 10 --repeat 3 --long 10 \
            --seed "$2" "$tree" >&2
    fi
    echo "$tree"
}

figures="$work/build-figures.txt"
echo "# files program_s floor_s find_s vs_floor min max vs_find min max peak_kb dup_files serial_s floor_threads_s gdu_s fd_s serial_vs_floor min max" > "$figures"
printf '%-5s %-9s %9s %9s %9s %9s %9s %9s %9s  %-20s %-20s %8s %9s\n' shape files twinhunt_s serial_s floor_s \
    "floor${processors}_s" find_s gdu_s fd_s "vs floor [range]" "serial vs floor" peak_MB dup_files
for shape in "${shapes[@]}"; do
for files in "${sizes[@]}"; do
    tree="$(shape_tree "$shape" "$files")"
    home="$homes/home-$shape-$files"
    serial_home="$homes/serial-$shape-$files"
    rm -rf "$home" "$serial_home" && mkdir -p "$home" "$serial_home"
    settings "$home" "$files"
    settings "$serial_home" "$files"
    n=$rounds
    if [ "$files" -gt 100000 ] && [ "$n" -gt 5 ]; then n=5; fi
    for f in program serial floor floor-threads find gdu fd before; do : > "$work/$f.txt"; done
    for (( round = 0; round < n; round++ )); do
        for (( k = 0; k < kinds; k++ )); do
            case $(( (round + k) % kinds )) in
                0) program_run "$home" "$tree" "$work/program.txt" ;;
                1) TWINHUNT_READAHEAD=0 program_run "$serial_home" "$tree" "$work/serial.txt" ;;
                2) measure "$work/floor.txt" "$floor" "$tree" >/dev/null ;;
                3) measure "$work/floor-threads.txt" "$floor_threads" "$processors" "$tree" >/dev/null ;;
                4) measure "$work/find.txt" bash -c 'find "$1" -type f -printf "%f\n" | sort -f | uniq -di >/dev/null' _ "$tree" ;;
                5) measure "$work/gdu.txt" gdu -n -p "$tree" >/dev/null ;;
                6) measure "$work/fd.txt" fdfind -u -t f . "$tree" >/dev/null ;;
                7) program_run "$home" "$tree" "$work/before.txt" "$before" ;;
            esac
        done
    done
    if [ -n "$before" ]; then
        read -r vs_before before_min before_max <<< "$(ratios "$work/program.txt" "$work/before.txt")"
        echo "$files files: this build $(median "$work/program.txt" 1)s, BENCH_BEFORE $(median "$work/before.txt" 1)s:" \
            "${vs_before}x [$before_min-$before_max]"
    fi
    entries=$(( $(stat -c %s "$home/DUPES.IDX") / 18 ))
    if ! cmp -s "$home/DUPES.IDX" "$serial_home/DUPES.IDX" || ! cmp -s "$home/DUPES.DAT" "$serial_home/DUPES.DAT"; then
        echo "$files files: the tables differ from those of the serial walk" >&2
        exit 1
    fi
    read -r vs_floor floor_min floor_max <<< "$(ratios "$work/program.txt" "$work/floor.txt")"
    read -r vs_find find_min find_max <<< "$(ratios "$work/program.txt" "$work/find.txt")"
    read -r serial_floor serial_min serial_max <<< "$(ratios "$work/serial.txt" "$work/floor.txt")"
    p_time=$(median "$work/program.txt" 1); p_kb=$(median "$work/program.txt" 2)
    f_time=$(median "$work/floor.txt" 1); s_time=$(median "$work/find.txt" 1)
    r_time=$(median "$work/serial.txt" 1); t_time=$(median "$work/floor-threads.txt" 1)
    g_time=$(median "$work/gdu.txt" 1); d_time=$(median "$work/fd.txt" 1)
    echo "$files $p_time $f_time $s_time $vs_floor $floor_min $floor_max $vs_find $find_min $find_max $p_kb $entries $r_time $t_time $g_time $d_time $serial_floor $serial_min $serial_max $shape" >> "$figures"
    printf '%-5s %-9s %9s %9s %9s %9s %9s %9s %9s  %-20s %-20s %8s %9s\n' "$shape" "$files" "$p_time" "$r_time" "$f_time" \
        "$t_time" "$s_time" "$g_time" "$d_time" "${vs_floor}x [$floor_min-$floor_max]" \
        "${serial_floor}x [$serial_min-$serial_max]" \
        "$( [ "$p_kb" = "-" ] && echo - || awk -v k="$p_kb" 'BEGIN { printf "%.1f", k / 1024 }')" "$entries"
done
done
echo "idle (2 records, Esc): ${idle_time}s, peak ${idle_kb} KB; the program's directory on $home_kind; $processors processors"
awk -v idle_kb="$idle_kb" '
    /^#/ { next }
    {
        limit = $1 >= 200000 ? 0.30 : 0.60
        if ($1 >= 16000)
            printf "%s, %d files: build %.2fx the floor walk [%.2f-%.2f] (%.2fx allowed): %s; floor on every processor %.2fx, gdu %.2fx, fdfind %.2fx the floor\n",
                $20, $1, $5, $6, $7, limit, $5 <= limit ? "holds" : "missed", $14 / $3, $15 / $3, $16 / $3
        if ($1 == 200000)
            printf "%s, %d files: serial walk %.2fx the floor [%.2f-%.2f] (1.25x allowed): %s\n",
                $20, $1, $17, $18, $19, $17 <= 1.25 ? "holds" : "missed"
        if (idle_kb != "-" && $11 != "-")
            printf "%s, %d files: peak memory idle + %d KB = %.1f bytes a file (40 allowed)\n", $20, $1, $11 - idle_kb,
                ($11 - idle_kb) * 1024 / $1
    }' "$figures"

# System calls (strace -f -c) of a build from scratch against the floor walk's
# on the same tree: at most 1.1 times, plus 300.
if command -v strace >/dev/null; then
    for shape in "${shapes[@]}"; do
        for files in 16000 200000; do
            tree="$(shape_tree "$shape" "$files")"
            calls_home="$homes/calls-$shape-$files"
            rm -rf "$calls_home" && mkdir -p "$calls_home"
            settings "$calls_home" "$files"
            strace -f -c -o "$work/calls.txt" "$floor" "$tree" >/dev/null
            floor_calls=$(awk '$NF == "total" { print $4 }' "$work/calls.txt")
            TWINHUNT_DRIVES="C=$tree" TWINHUNT_HOME="$calls_home" TWINHUNT_KEYS=Esc \
                strace -f -c -o "$work/calls.txt" "$program" 'C:\' >/dev/null 2>&1 || true
            build_calls=$(awk '$NF == "total" { print $4 }' "$work/calls.txt")
            awk -v s="$shape" -v f="$files" -v b="$build_calls" -v l="$floor_calls" 'BEGIN {
                printf "%s, %d files: %d system calls a build, the floor walk %d: %.3fx (at most %d allowed): %s\n",
                    s, f, b, l, b / l, l * 1.1 + 300, b <= l * 1.1 + 300 ? "holds" : "missed" }'
        done
    done
fi

# Two processors: the build (whose read-ahead takes the processors of its
# affinity, two) against the floor walk on the same two.
two_files=200000
if [ -d "$trees/tree-$two_files" ] && command -v taskset >/dev/null; then
    two_home="$homes/two-$two_files"
    rm -rf "$two_home" && mkdir -p "$two_home"
    settings "$two_home" "$two_files"
    : > "$work/two.txt"; : > "$work/two-floor.txt"
    for (( round = 0; round < 5; round++ )); do
        if (( round % 2 )); then
            measure "$work/two-floor.txt" taskset -c 0,1 "$floor" "$trees/tree-$two_files" >/dev/null
            program_run "$two_home" "$trees/tree-$two_files" "$work/two.txt" "$program" taskset -c 0,1
        else
            program_run "$two_home" "$trees/tree-$two_files" "$work/two.txt" "$program" taskset -c 0,1
            measure "$work/two-floor.txt" taskset -c 0,1 "$floor" "$trees/tree-$two_files" >/dev/null
        fi
    done
    read -r ratio low high <<< "$(ratios "$work/two.txt" "$work/two-floor.txt")"
    awk -v r="$ratio" -v l="$low" -v h="$high" -v p="$(median "$work/two.txt" 1)" -v f="$(median "$work/two-floor.txt" 1)" 'BEGIN {
        printf "200000 files on two processors (taskset -c 0,1): build %.4fs, floor %.4fs: %.2fx [%.2f-%.2f] (0.75x allowed): %s\n",
            p, f, r, l, h, r <= 0.75 ? "holds" : "missed" }'
fi

# A drive whose look-ups are slow, as on a network: the 4,000-file tree
# through bench/slow-drive.c, each call waiting BENCH_SLOW_US. Needs FUSE
# (/dev/fuse, fusermount3 and the fuse3 headers, which bench_setup installs).
slow_us="${BENCH_SLOW_US:-200}"
slow_tree="$trees/tree-4000"
if [ ! -d "$slow_tree" ]; then
    bench/make-tree.sh --files 4000 --dirs 200 --depth 4 --repeat 30 --long 10 --seed 4000 "$slow_tree" >&2
fi
if [ -c /dev/fuse ] && command -v fusermount3 >/dev/null && pkg-config --exists fuse3 2>/dev/null &&
    cc -O2 -o "$work/slow-drive" bench/slow-drive.c $(pkg-config --cflags --libs fuse3); then
    mount_point="$work/slow-mount"
    mkdir -p "$mount_point"
    "$work/slow-drive" "$slow_tree" "$mount_point" "$slow_us"
    slow_home="$homes/slow"; slow_serial_home="$homes/slow-serial"
    rm -rf "$slow_home" "$slow_serial_home" && mkdir -p "$slow_home" "$slow_serial_home"
    for f in slow slow-serial slow-floor slow-floor-threads slow-gdu; do : > "$work/$f.txt"; done
    for (( round = 0; round < 3; round++ )); do
        program_run "$slow_home" "$mount_point" "$work/slow.txt"
        TWINHUNT_READAHEAD=0 program_run "$slow_serial_home" "$mount_point" "$work/slow-serial.txt"
        measure "$work/slow-floor.txt" "$floor" "$mount_point" >/dev/null
        measure "$work/slow-floor-threads.txt" "$floor_threads" "$processors" "$mount_point" >/dev/null
        measure "$work/slow-gdu.txt" gdu -n -p "$mount_point" >/dev/null
    done
    fusermount3 -u "$mount_point"
    read -r ratio low high <<< "$(ratios "$work/slow.txt" "$work/slow-serial.txt")"
    read -r gdu_ratio gdu_low gdu_high <<< "$(ratios "$work/slow.txt" "$work/slow-gdu.txt")"
    printf 'slow drive (FUSE, %s us a call), 4,000 files: build %.4fs, serial walk %.4fs: %sx [%s-%s] (0.10x allowed); gdu %.4fs: build %sx [%s-%s] gdu; floor %.4fs, floor on %d threads %.4fs\n' \
        "$slow_us" "$(median "$work/slow.txt" 1)" "$(median "$work/slow-serial.txt" 1)" "$ratio" "$low" "$high" \
        "$(median "$work/slow-gdu.txt" 1)" "$gdu_ratio" "$gdu_low" "$gdu_high" \
        "$(median "$work/slow-floor.txt" 1)" "$processors" "$(median "$work/slow-floor-threads.txt" 1)"
else
    echo "slow drive: not run (needs /dev/fuse, fusermount3 and the fuse3 headers: apt-get install fuse3 libfuse3-dev pkg-config)"
fi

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
# In the work directory, since BENCH_TREES may be a shared one to read only.
same_tree "$work/one-name" 'SAME.DAT'
same_tree "$work/distinct-names" 'N%07d.DAT'
for limit in raised default; do
    one_home="$homes/one-$limit"; distinct_home="$homes/distinct-$limit"
    rm -rf "$one_home" "$distinct_home" && mkdir -p "$one_home" "$distinct_home"
    if [ "$limit" = raised ]; then settings "$one_home" 20000; settings "$distinct_home" 20000; fi
    : > "$work/one.txt"; : > "$work/distinct.txt"; : > "$work/distinct-before.txt"
    n=$rounds; [ "$limit" = default ] && n=3
    for (( round = 0; round < n; round++ )); do
        program_run "$one_home" "$work/one-name/tree" "$work/one.txt"
        program_run "$distinct_home" "$work/distinct-names/tree" "$work/distinct.txt"
        if [ -n "$before" ]; then
            program_run "$distinct_home" "$work/distinct-names/tree" "$work/distinct-before.txt" "$before"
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
    home="$homes/home-wide-$files"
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
