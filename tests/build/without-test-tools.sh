#!/usr/bin/env bash
# Builds the program as a machine without the test tools would: configured
# with BUILD_TESTING=OFF in a scratch directory, then only the program target;
# and checks that a configure that can't find GoogleTest still succeeds and
# says the tests are left out. The default build links the system's shared
# libraries; TWINHUNT_STATIC_RUNTIME=ON links the runtime and curses in.
# Usage: without-test-tools.sh SOURCE_DIR CXX_COMPILER
set -euo pipefail
source="$1"
compiler="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

cmake -S "$source" -B "$scratch/program" -DCMAKE_CXX_COMPILER="$compiler" \
    -DBUILD_TESTING=OFF -DTWINHUNT_WERROR=ON >"$scratch/configure.log"
cmake --build "$scratch/program" --target twinhunt -j4 >"$scratch/build.log" 2>&1 ||
    { cat "$scratch/build.log" >&2; exit 1; }
[ -x "$scratch/program/twinhunt" ] || { echo "no twinhunt was built" >&2; exit 1; }
shared="$(ldd "$scratch/program/twinhunt")"
for library in libstdc++ libgcc_s libncursesw libtinfo; do
    grep -q "$library\.so" <<<"$shared" ||
        { echo "the default build does not link the shared $library: $shared" >&2; exit 1; }
done

cmake -S "$source" -B "$scratch/static" -DCMAKE_CXX_COMPILER="$compiler" \
    -DBUILD_TESTING=OFF -DTWINHUNT_WERROR=ON -DTWINHUNT_STATIC_RUNTIME=ON >"$scratch/static.log"
cmake --build "$scratch/static" --target twinhunt -j4 >"$scratch/static-build.log" 2>&1 ||
    { cat "$scratch/static-build.log" >&2; exit 1; }
linked="$(ldd "$scratch/static/twinhunt")"
if grep -q 'libstdc++\|libgcc_s\|libncursesw\|libtinfo' <<<"$linked"; then
    echo "TWINHUNT_STATIC_RUNTIME=ON still loads shared libraries it links in: $linked" >&2
    exit 1
fi
"$scratch/static/twinhunt" --version >/dev/null || { echo "the static build does not run" >&2; exit 1; }

if grep -q 'gtest\|GTest' "$scratch/program/CMakeCache.txt"; then
    echo "a configure without tests looked for GoogleTest" >&2
    exit 1
fi

cmake -S "$source" -B "$scratch/no-gtest" -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$scratch/no-gtest.log"
grep -q "GoogleTest not found" "$scratch/no-gtest.log" ||
    { echo "a configure without GoogleTest did not say the tests are left out" >&2; exit 1; }
