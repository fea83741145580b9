# Sourced by the benchmark scripts, never run: building the program, timing
# runs and driving it in tmux, a real terminal.
#
# BENCH_BUILD=build-run  the build directory of the program (./run.sh's, built alike)
# BENCH_BUILD_TYPE=RelWithDebInfo  its CMake build type
# BENCH_WORK=build/bench where trees, tables and results go
# BENCH_STATIC_RUNTIME=ON the program's runtime linked in, as the figures of
#                        bench/README.md were measured; OFF: the shared libraries

# bench_setup [COMMAND...]: installs what is missing (GNU time too, and the
# commands and files named, as install-deps.sh takes them), builds twinhunt
# and sets $program and $work.
bench_setup() {
    cd "$(dirname "${BASH_SOURCE[0]}")/.."
    scripts/install-deps.sh "$@"
    # `time` is a shell keyword, so install-deps.sh would always find it.
    if [ ! -x /usr/bin/time ]; then
        if [ "$(id -u)" -eq 0 ]; then
            apt-get update -qq
            DEBIAN_FRONTEND=noninteractive apt-get install -y -qq time >/dev/null
        else
            echo "GNU time is missing (sudo apt-get install time): peak memory is not reported" >&2
        fi
    fi
    local build="${BENCH_BUILD:-build-run}"
    program="$(bench_build "$build" "${BENCH_STATIC_RUNTIME:-ON}")"
    work="${BENCH_WORK:-build/bench}"
    mkdir -p "$work"
    work="$(cd "$work" && pwd)"
}

# bench_build DIR STATIC: builds twinhunt in DIR with TWINHUNT_STATIC_RUNTIME
# set to STATIC (ON or OFF) and prints the program's path.
bench_build() {
    cmake -S . -B "$1" -DCMAKE_BUILD_TYPE="${BENCH_BUILD_TYPE:-RelWithDebInfo}" -DTWINHUNT_STATIC_RUNTIME="$2" >/dev/null
    cmake --build "$1" --target twinhunt -j"$(nproc)" >/dev/null
    echo "$(cd "$1" && pwd)/twinhunt"
}

# elapsed START END: END - START in seconds, both EPOCHREALTIME values.
elapsed() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", b - a }'
}

# headless_seconds DRIVE HOME KEYS: the wall time of one headless run of the
# program on DRIVE's tree and HOME's tables, in seconds.
headless_seconds() {
    local start end
    start=$EPOCHREALTIME
    TWINHUNT_DRIVES="C=$1" TWINHUNT_HOME="$2" TWINHUNT_KEYS="$3" "$program" >/dev/null 2>&1 || true
    end=$EPOCHREALTIME
    elapsed "$start" "$end"
}

# least FILE: the least number of the file's first column.
least() {
    awk 'NR == 1 || $1 < t { t = $1 } END { printf "%.4f", t }' "$1"
}

# bench_tree FILES: makes (once) and prints the benchmark tree of FILES files.
bench_tree() {
    local tree="$work/tree-$1"
    if [ ! -d "$tree" ]; then
        bench/make-tree.sh --files "$1" --dirs $(( $1 / 20 )) --depth 4 --repeat 30 --long 10 \
            --seed "$1" "$tree" >&2
    fi
    echo "$tree"
}

# make_pairs DIR NAMES: NAMES empty files, each name in DIR/A and in DIR/B, so
# that every file has exactly one duplicate.
make_pairs() {
    local dir="$1" names="$2" i name
    [ -f "$dir/made-$names" ] && return
    rm -rf "$dir" && mkdir -p "$dir/tree/A" "$dir/tree/B"
    for (( i = 0; i < names; i++ )); do
        printf -v name 'N%07d.DAT' "$i"
        : > "$dir/tree/A/$name"
        : > "$dir/tree/B/$name"
    done
    : > "$dir/made-$names"
}

# build_tables TREE HOME: a headless build of the tables of TREE (drive C:) in HOME.
build_tables() {
    rm -rf "$2" && mkdir -p "$2"
    TWINHUNT_DRIVES="C=$1" TWINHUNT_HOME="$2" TWINHUNT_KEYS=Esc "$program" 'C:\' >/dev/null
}

# The tmux server of these scripts has a socket of its own, no user settings,
# no status line (all 25 rows are the pane's) and Esc after 10 ms.
tmux_start() {
    socket="twinhunt-bench-$$"
    printf 'set -g status off\nset -g escape-time 10\nset -g default-terminal screen\n' > "$work/tmux.conf"
    g++ -std=c++20 -O2 -o "$work/output-stamps" bench/output-stamps.cpp
    # A server that ended with its last pane can leave its socket behind.
    trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"' EXIT
}
tm() { tmux -L "$socket" -f "$work/tmux.conf" "$@"; }

# tmux_run STAMPS VAR=VALUE... -- COMMAND...: starts COMMAND with those
# variables in a new 80x25 pane whose output is stamped into STAMPS
# (output-stamps.cpp). The wall time just before COMMAND starts is written to
# STAMPS.start.
tmux_run() {
    local stamps="$1" line
    shift
    local -a settings=()
    while [ "$1" != "--" ]; do settings+=("$1"); shift; done
    shift
    rm -f "$stamps" "$stamps.start"
    printf -v line '%q ' tmux -L "$socket" wait-for go
    printf -v line '%s; echo $EPOCHREALTIME > %q; exec env %s' "$line" "$stamps.start" "$(printf '%q ' "${settings[@]}" "$@")"
    tm kill-session -t bench 2>/dev/null || true
    tm new-session -d -s bench -x 80 -y 25 "bash -c $(printf '%q' "$line")"
    tm pipe-pane -t bench -o "$(printf '%q %q' "$work/output-stamps" "$stamps")"
    tm wait-for -S go
}

# last_stamp STAMPS: the time of the pane's last output.
last_stamp() {
    tail -n 1 "$1" | cut -d' ' -f1
}

# tmux_wait_end: waits (at most five seconds) until the pane's program has ended.
tmux_wait_end() {
    local i
    for (( i = 0; i < 500; i++ )); do
        tm has-session -t bench 2>/dev/null || return 0
        sleep 0.01
    done
    echo "the program in tmux did not end" >&2
    return 1
}

# sent STAMPS: bytes the pane has sent so far.
sent() {
    awk '{ n += $2 } END { print n + 0 }' "$1" 2>/dev/null || echo 0
}

# wait_for_screen PATTERN: waits (at most a minute) until a line of the pane
# matches the extended regular expression.
wait_for_screen() {
    local i
    for (( i = 0; i < 6000; i++ )); do
        tm capture-pane -p -t bench 2>/dev/null | grep -Eq "$1" && return 0
        sleep 0.01
    done
    echo "the screen never showed /$1/" >&2
    return 1
}

# wait_quiet STAMPS: waits until the pane has sent nothing for 300 ms.
wait_quiet() {
    local before after quiet=0
    before=$(sent "$1")
    while [ "$quiet" -lt 6 ]; do
        sleep 0.05
        after=$(sent "$1")
        if [ "$after" = "$before" ]; then quiet=$(( quiet + 1 )); else quiet=0; before="$after"; fi
    done
}

# A row of the list: a name, then a date.
ListRow='║[^ ║]+ +[0-9]{2}/[0-9]{2}/[0-9]{2} '
