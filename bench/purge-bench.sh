#!/usr/bin/env bash
# Times Del and F7 on tables whose rows are tagged beforehand (their flag
# bytes set in DUPES.IDX), interleaved with what they are measured against:
#
#   folder: a directory of BENCH_FOLDER entries (default 200,000) of which
#           BENCH_TAGGED (default 1,000) have long names (8.3 aliases) and a
#           copy elsewhere; F7 over those rows, and Del on one of them.
#           Targets: F7 within 3 s, Del under 0.2 s.
#   purge:  BENCH_PURGE files (default 100,000) in 1,000 directories, each
#           with a copy elsewhere, every one of them tagged; F7 against `rm`
#           of the same files (one xargs, as few rm processes as it takes).
#           Target: at most 3 times rm.
#
# A run's own time is that of "F7 Esc" (or "Del Esc") less that of "Esc" in
# the same round, so the start and the reading of the tables are not counted.
# The files come back between runs as hard links kept aside, so they are the
# same files (the same inodes) the tables list. Prints the median of
# BENCH_RUNS rounds (default 7) with the least and the greatest.
#
# BENCH_BUILD, BENCH_WORK: see bench-lib.sh
set -euo pipefail
source "$(dirname "$0")/bench-lib.sh"
bench_setup python3

runs="${BENCH_RUNS:-7}"
folder_entries="${BENCH_FOLDER:-200000}"
tagged="${BENCH_TAGGED:-1000}"
purge_files="${BENCH_PURGE:-100000}"

# The flag byte of each record (offset 13 of 18) set to tagged for the
# records whose directory, read from DUPES.DAT, holds the given text.
tag_rows() {
    python3 - "$1" "$2" <<'EOF'
import struct, sys
home, wanted = sys.argv[1], sys.argv[2].encode()
index = bytearray(open(home + "/DUPES.IDX", "rb").read())
data = open(home + "/DUPES.DAT", "rb").read()
count = 0
for at in range(0, len(index) - 17, 18):
    info = struct.unpack_from("<I", index, at + 14)[0]
    path_at = struct.unpack_from("<I", data, info + 8)[0]
    length = struct.unpack_from("<H", data, path_at)[0]
    if wanted in data[path_at + 2:path_at + 2 + length]:
        index[at + 13] = 2
        count += 1
open(home + "/DUPES.IDX", "wb").write(index)
print(count)
EOF
}

# The tree, its tables with the rows tagged, and hard links to every file
# kept aside (DIR/keep), made once.
prepare() {
    local dir="$1" maker="$2" wanted="$3"
    if [ ! -f "$dir/made" ]; then
        rm -rf "$dir" && mkdir -p "$dir/tree" "$dir/home"
        "$maker" "$dir/tree"
        printf 'MaxFiles=10,000,000\r\n' > "$dir/home/TWINHUNT.INI"
        TWINHUNT_DRIVES="C=$dir/tree" TWINHUNT_HOME="$dir/home" TWINHUNT_KEYS=Esc "$program" 'C:\' >/dev/null
        echo "tagged rows: $(tag_rows "$dir/home" "$wanted")" >&2
        mkdir -p "$dir/pristine"
        cp "$dir/home/DUPES.IDX" "$dir/home/DUPES.DAT" "$dir/home/DUPES.INO" "$dir/pristine/"
        cp -al "$dir/tree" "$dir/keep"
        : > "$dir/made"
    fi
}

# Every file back under its name (the same inode), the tags back in the tables.
restore() {
    local dir="$1"
    cp -aln "$dir/keep/." "$dir/tree/"
    cp "$dir/pristine/DUPES.IDX" "$dir/pristine/DUPES.DAT" "$dir/pristine/DUPES.INO" "$dir/home/"
}

make_folder() {
    mkdir -p "$1/BIG" "$1/OTHER"
    (cd "$1/BIG" && seq 1 $(( folder_entries - tagged )) | sed 's/^/F/; s/$/.TXT/' | xargs touch)
    (cd "$1/BIG" && seq 1 "$tagged" | sed 's/^/tagged copy /; s/$/.txt/' | xargs -d '\n' touch)
    (cd "$1/OTHER" && seq 1 "$tagged" | sed 's/^/tagged copy /; s/$/.txt/' | xargs -d '\n' touch)
}

make_purge() {
    local d
    for (( d = 0; d < 1000; d++ )); do
        mkdir -p "$1/A/D$d" "$1/B/D$d"
        (cd "$1/A/D$d" && seq 1 $(( purge_files / 1000 )) | sed "s/^/F${d}_/; s/\$/.TXT/" | xargs touch)
        (cd "$1/B/D$d" && seq 1 $(( purge_files / 1000 )) | sed "s/^/F${d}_/; s/\$/.TXT/" | xargs touch)
    done
}

# run DIR KEYS: one run of the program on DIR's tables, its seconds.
run() {
    local start end
    start=$EPOCHREALTIME
    TWINHUNT_DRIVES="C=$1/tree" TWINHUNT_HOME="$1/home" TWINHUNT_KEYS="$2" "$program" >/dev/null
    end=$EPOCHREALTIME
    elapsed "$start" "$end"
}

rm_files() {
    local start end
    start=$EPOCHREALTIME
    (cd "$1/tree/A" && find . -type f -print0 | xargs -0 rm -f)
    end=$EPOCHREALTIME
    elapsed "$start" "$end"
}

summary() { # FILE COLUMN-EXPRESSION LABEL UNIT-FACTOR
    awk "{ printf \"%.4f\\n\", $2 }" "$1" | sort -g |
        awk -v label="$3" -v f="$4" '{ v[NR] = $1 } END { printf "%-34s %.3f [%.3f-%.3f]\n", label, v[int((NR + 1) / 2)] * f, v[1] * f, v[NR] * f }'
}

folder="$work/purge-folder-$folder_entries"
prepare "$folder" make_folder 'C:\BIG\'
# F7 removes the tagged files of the folder (their copies elsewhere are not
# tagged) and names none; Del removes the first row's file, one of them.
: > "$work/purge-folder.txt"
for (( round = 0; round < runs; round++ )); do
    restore "$folder"; esc=$(run "$folder" "Esc")
    restore "$folder"; f7=$(run "$folder" "F7 Esc")
    restore "$folder"; del=$(run "$folder" "Del Esc")
    echo "$esc $f7 $del" >> "$work/purge-folder.txt"
done
restore "$folder"
[ "$(find "$folder/tree/BIG" -type f | wc -l)" -eq "$folder_entries" ]

purge="$work/purge-files-$purge_files"
prepare "$purge" make_purge 'C:\A\'
: > "$work/purge-files.txt"
for (( round = 0; round < runs; round++ )); do
    restore "$purge"; esc=$(run "$purge" "Esc")
    restore "$purge"; f7=$(run "$purge" "F7 Esc")
    left=$(find "$purge/tree/A" -type f | wc -l)
    restore "$purge"; removed=$(rm_files "$purge")
    echo "$esc $f7 $removed $left" >> "$work/purge-files.txt"
done
restore "$purge"

printf 'folder of %s entries, %s tagged, %s rounds (seconds: median [least-greatest])\n' "$folder_entries" "$tagged" "$runs"
summary "$work/purge-folder.txt" '$1' "start and Esc" 1
summary "$work/purge-folder.txt" '$2 - $1' "F7 (less start and Esc)" 1
summary "$work/purge-folder.txt" '$3 - $1' "Del (less start and Esc)" 1
printf 'purge of %s files in 1,000 directories, %s rounds\n' "$purge_files" "$runs"
summary "$work/purge-files.txt" '$1' "start and Esc" 1
summary "$work/purge-files.txt" '$2 - $1' "F7 (less start and Esc)" 1
summary "$work/purge-files.txt" '$2' "F7 whole run" 1
summary "$work/purge-files.txt" '$3' "rm" 1
summary "$work/purge-files.txt" '($2 - $1) / $3' "F7 / rm" 1
summary "$work/purge-files.txt" '$2 / $3' "F7 whole run / rm" 1
awk '$4 != 0 { bad = 1 } END { print bad ? "some files were left by F7" : "F7 removed every tagged file" }' "$work/purge-files.txt"
