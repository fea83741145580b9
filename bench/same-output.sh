#!/usr/bin/env bash
# Checks that a build of this program leaves what another build (a baseline)
# leaves: the tables byte for byte, DUPES.LOG but for its clock line, and
# every screen of a headless build (TWINHUNT_SCREEN), at each read-ahead of
# TWINHUNT_READAHEAD and with MaxFiles as it is by default and raised.
#
#   bench/same-output.sh BASELINE PROGRAM TREE...
#
# SAME_READAHEAD="0 1 2 8 64 default"  the read-ahead settings of PROGRAM
# Prints one line a run and ends with status 1 when any differs.
set -uo pipefail
baseline="$1" program="$2"
shift 2
work="$(mktemp -d /dev/shm/same-output.XXXXXX 2>/dev/null || mktemp -d)"
trap 'rm -rf "$work"' EXIT
read -r -a readaheads <<< "${SAME_READAHEAD:-0 1 2 8 64 default}"
failed=0

# build HOME TREE BINARY READAHEAD MAXFILES: a build from scratch, left at once.
build() {
    local home="$1" tree="$2" binary="$3" readahead="$4" maxfiles="$5"
    rm -rf "$home" && mkdir -p "$home"
    if [ "$maxfiles" = raised ]; then printf 'MaxFiles=10,000,000\n' > "$home/TWINHUNT.INI"; fi
    if [ "$readahead" = default ]; then unset TWINHUNT_READAHEAD; else export TWINHUNT_READAHEAD="$readahead"; fi
    TWINHUNT_DRIVES="C=$tree" TWINHUNT_HOME="$home" TWINHUNT_KEYS=Esc TWINHUNT_SCREEN="$home.screens" \
        "$binary" 'C:\' >/dev/null 2>&1
    echo "status $?" >> "$home.screens"
    unset TWINHUNT_READAHEAD
    if [ -f "$home/DUPES.LOG" ]; then sed -i '1d' "$home/DUPES.LOG"; fi
}

for tree in "$@"; do
    for maxfiles in default raised; do
        build "$work/base" "$tree" "$baseline" default "$maxfiles"
        for readahead in "${readaheads[@]}"; do
            build "$work/this" "$tree" "$program" "$readahead" "$maxfiles"
            verdict=same
            if ! diff -r "$work/base" "$work/this" >/dev/null || ! cmp -s "$work/base.screens" "$work/this.screens"; then
                verdict=DIFFERENT
                failed=1
            fi
            printf '%s MaxFiles %s, TWINHUNT_READAHEAD %s: %s (%s tables, %s screen lines)\n' "$tree" "$maxfiles" \
                "$readahead" "$verdict" "$(ls "$work/this" | grep -c '^DUPES')" "$(wc -l < "$work/this.screens")"
            rm -f "$work/this.screens"
        done
        rm -f "$work/base.screens"
    done
done
exit "$failed"
