#!/usr/bin/env bash
# Builds TwinHunt with warnings as errors and runs every test, then builds and
# runs them again under AddressSanitizer and UndefinedBehaviorSanitizer (the
# presets of CMakePresets.json).
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh --tests
jobs="$(nproc)"

for preset in checked sanitize; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j"$jobs"
    ctest --preset "$preset" -j"$jobs"
done
