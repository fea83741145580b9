#!/usr/bin/env bash
# Times each step of a build's tail (after the walk) without changing the
# program: a uprobe (tracefs, root) at the start or end of the function of
# each step of a Release build with its symbols, one headless build from
# scratch a line. Steps: load (the walk's end to the sort), sort, sift,
# DUPES.DAT (with the new files opened), DUPES.IDX, the companions after the
# index and the log, the commit, the removal of the temporary files, and the
# whole tail.
#
#   bench/tail-steps.sh PROGRAM TREE HOME RUNS
#
# HOME: the program's directory (on a tmpfs, as the build benchmark has it),
# with a TWINHUNT.INI that raises MaxFiles for a tree above 16,382 files.
set -euo pipefail
program="$(realpath "$1")" tree="$2" home="$3" runs="$4"
tracing=/sys/kernel/tracing
[ -e "$tracing/uprobe_events" ] || mount -t tracefs nodev "$tracing"
symbol() { nm "$program" | awk -v s="$1" '$3 == s && !found { print $1; found = 1 }'; }
clear() {
    if [ -e "$tracing/events/tail" ]; then echo 0 > "$tracing/events/tail/enable"; fi
    echo > "$tracing/uprobe_events"
}
# probe p|r SYMBOL NAME: at the function's start (p) or return (r).
probe() {
    local address
    address=$(symbol "$2")
    if [ -n "$address" ]; then echo "$1:tail/$3 $program:0x$address" >> "$tracing/uprobe_events"; fi
}
clear
trap clear EXIT
probe r _ZN7builder11DupeScanner4scanEPc walkEnd
probe p _ZN7builder14fillReferencesEPjj referencesFilled
probe r _ZN7builder15sortNamesStablyEPjjPKh sortEnd
for s in $(nm "$program" | awk '$3 ~ /^_ZN7builder14siftDuplicatesEPhP/ { print $3 }'); do
    probe p "$s" siftStart
    probe r "$s" siftEnd
done
probe p _ZN7builder11DupeScanner11writeTablesEPhPjj writeStart
probe p _ZN6fileio8DiskFile5flushEv flush
probe p _ZN6tables11tablecommit15commitNewTablesEPKc commitStart
probe r _ZN6tables11tablecommit15commitNewTablesEPKc commitEnd
probe p _ZN6tables12DupeTableSet15removeTempFilesEv removeStart
probe r _ZN6tables12DupeTableSet15removeTempFilesEv removeEnd
probe r _ZN7builder11DupeScanner12sortAndWriteEv tailEnd
echo 1 > "$tracing/events/tail/enable"
for (( run = 0; run < runs; run++ )); do
    rm -f "$home"/DUPES.* "$home"/DUPES_*
    echo > "$tracing/trace"
    TWINHUNT_DRIVES="C=$tree" TWINHUNT_HOME="$home" TWINHUNT_KEYS=Esc "$program" 'C:\' >/dev/null 2>&1 || true
    grep -v '^#' "$tracing/trace" | python3 -c '
import sys, collections
at = collections.defaultdict(list)
for line in sys.stdin:
    fields = line.split()
    for k, field in enumerate(fields):
        if field.endswith(":") and "." in field and field[:-1].replace(".", "").isdigit():
            at[fields[k + 1].rstrip(":")].append(float(field[:-1]))
            break
walk = at["walkEnd"][0]
loaded = at["referencesFilled"][0]
flush = at["flush"]
steps = [("load", walk, loaded), ("sort", loaded, at["sortEnd"][-1]),
         ("sift", at["siftStart"][0], at["siftEnd"][-1]), ("dat", at["writeStart"][0], flush[0]),
         ("idx", flush[0], flush[1]), ("companions", flush[1], at["commitStart"][0]),
         ("commit", at["commitStart"][0], at["commitEnd"][-1]),
         ("remove", at["removeStart"][-1], at["removeEnd"][-1]), ("tail", walk, at["tailEnd"][-1])]
print(" ".join("%s %.1f" % (name, 1000 * (end - start)) for name, start, end in steps), "ms")
'
done
