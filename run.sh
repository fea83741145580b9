#!/usr/bin/env bash
# Builds TwinHunt and starts it on the given directories, or on a demo tree.
set -euo pipefail
caller="$PWD"
project="$(cd "$(dirname "$0")" && pwd)"
cd "$project"

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target twinhunt -j"$(nproc)" >/dev/null

if [ $# -eq 0 ]; then
    demo="$project/build/demo"
    if [ ! -d "$demo/tree" ]; then
        bench/make-tree.sh --demo "$demo/tree"
    fi
    mkdir -p "$demo/home"
    # Enter shows a file with the pager at hand.
    if [ ! -f "$demo/home/TWINHUNT.INI" ]; then
        viewer=less
        command -v less >/dev/null 2>&1 || viewer=more
        printf '; Settings of the demo run\r\nViewer=%s\r\n' "$viewer" > "$demo/home/TWINHUNT.INI"
    fi
    export TWINHUNT_HOME="${TWINHUNT_HOME:-$demo/home}"
    exec "$project/build/twinhunt" "$demo/tree"
fi
# Relative directories are the caller's.
cd "$caller"
exec "$project/build/twinhunt" "$@"
