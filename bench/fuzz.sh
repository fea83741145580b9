#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while (seconds,
# default 60). Inputs that crash are copied into tests/fuzz/corpus/<target>/,
# where CTest replays them from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
root="$PWD"

scripts/install-deps.sh clang
command -v clang++ >/dev/null || { echo "clang++ is needed" >&2; exit 1; }
cmake --preset fuzz >/dev/null
targets=$(cd tests/fuzz && ls *Fuzz.cpp | sed 's/\.cpp$//')
for target in $targets; do
    cmake --build --preset fuzz --target "fuzz_$target" -j"$(nproc)" >/dev/null
done

status=0
for target in $targets; do
    work="build-fuzz/work/$target"
    rm -rf "$work" && mkdir -p "$work/corpus" "$work/crashes"
    cp tests/fuzz/corpus/"$target"/* "$work/corpus/" 2>/dev/null || true
    echo "== $target: ${seconds}s"
    if ! (cd "$work" && "$root/build-fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" \
            -artifact_prefix="$root/$work/crashes/" "$root/$work/corpus" \
            > log.txt 2>&1); then
        status=1
    fi
    tail -n 2 "$work/log.txt"
    for crash in "$work"/crashes/*; do
        [ -e "$crash" ] || continue
        cp "$crash" "tests/fuzz/corpus/$target/regression-$(basename "$crash")"
        echo "   saved $(basename "$crash") as a regression input"
    done
done
exit $status
