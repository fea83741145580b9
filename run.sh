#!/usr/bin/env bash
# Builds TwinHunt and starts it on the given directories, or on a demo tree.
set -euo pipefail
caller="$PWD"
project="$(cd "$(dirname "$0")" && pwd)"
cd "$project"

scripts/install-deps.sh
# The runtime linked in, for a quicker start (README: Building), in a
# directory of its own: build/ is the checked preset's, whose shared runtime
# would otherwise be relinked at every switch between the two.
cmake -S . -B build-run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTWINHUNT_STATIC_RUNTIME=ON >/dev/null
cmake --build build-run --target twinhunt -j"$(nproc)" >/dev/null

if [ $# -eq 0 ]; then
    demo="$project/build/demo"
    if [ ! -d "$demo/tree" ]; then
        bench/make-tree.sh --demo "$demo/tree"
    fi
    mkdir -p "$demo/home"
    # The demo's settings name its tree, so that no argument is needed: the
    # first run builds the tables, the next ones show them at once and F9
    # rebuilds them. "./tree" is a host path from the demo directory, with
    # no blank in it whatever the project's path holds. The file is written
    # once, so the user's own edits of it stay; one that doesn't name the
    # tree is written again.
    settings="$demo/home/TWINHUNT.INI"
    if ! grep -qi '^SearchDirectories=' "$settings" 2>/dev/null; then
        printf '; Settings of the demo run\r\nSearchDirectories=./tree\r\nLongNames=On\r\n' > "$settings"
    fi
    export TWINHUNT_HOME="${TWINHUNT_HOME:-$demo/home}"
    cd "$demo"
    exec "$project/build-run/twinhunt"
fi
# Relative directories are the caller's.
cd "$caller"
exec "$project/build-run/twinhunt" "$@"
