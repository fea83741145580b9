#!/usr/bin/env bash
# Builds TwinHunt and starts it on the given directories, or on a demo tree.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target twinhunt -j"$(nproc)" >/dev/null

if [ $# -eq 0 ]; then
    demo="$PWD/build/demo"
    if [ ! -d "$demo/tree" ]; then
        bench/make-tree.sh --demo "$demo/tree"
    fi
    mkdir -p "$demo/home"
    export TWINHUNT_HOME="${TWINHUNT_HOME:-$demo/home}"
    exec build/twinhunt "$demo/tree"
fi
exec build/twinhunt "$@"
