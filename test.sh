#!/usr/bin/env bash
# Builds TwinHunt with warnings as errors and runs every test, then builds and
# runs them again under AddressSanitizer and UndefinedBehaviorSanitizer, and
# once more under ThreadSanitizer (the presets of CMakePresets.json). The
# checks of the build itself (label "build": building from scratch without
# the test tools, installing) run once, from the first preset, beside the
# other presets' work. Every preset runs whatever an earlier one found; the
# failures are listed at the end, and the status is 1 when there was any.
set -uo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh --tests || exit 1
jobs="$(nproc)"
failures=()
build_checks=

for preset in checked sanitize tsan; do
    echo "=== $preset"
    if [ "$preset" = tsan ]; then
        # ThreadSanitizer writes each report to a file of its own here.
        mkdir -p build-tsan
        rm -f build-tsan/race-report.*
    fi
    if ! cmake --preset "$preset" >/dev/null; then
        failures+=("$preset: configure")
        continue
    fi
    if ! cmake --build --preset "$preset" -j"$jobs"; then
        failures+=("$preset: build")
        continue
    fi
    if [ "$preset" = checked ]; then
        ctest --preset checked -LE build -j"$jobs" || failures+=("checked: tests")
        # After the other tests, so that two runs never share build/Testing.
        ctest --preset checked -L build >build/build-checks.log 2>&1 &
        build_checks=$!
        continue
    fi
    ctest --preset "$preset" -j"$jobs" || failures+=("$preset: tests")
    if [ "$preset" = tsan ]; then
        for report in build-tsan/race-report.*; do
            [ -e "$report" ] || continue
            cat "$report"
            failures+=("tsan: $report")
        done
    fi
done

if [ -n "$build_checks" ]; then
    echo "=== checked: the checks of the build"
    wait "$build_checks" || failures+=("checked: the checks of the build")
    cat build/build-checks.log
fi

if [ ${#failures[@]} -gt 0 ]; then
    echo "=== FAILED:" >&2
    printf '  %s\n' "${failures[@]}" >&2
    exit 1
fi
echo "=== all presets passed"
