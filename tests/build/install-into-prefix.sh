#!/usr/bin/env bash
# Installs the program into a scratch prefix and runs the installed program
# without a terminal on a small tree: it lands as PREFIX/bin/twinhunt beside
# its man page, and keeps its tables in ~/.local/share/twinhunt, never in
# PREFIX/bin. The man page names every setting and platform variable README
# names.
# Usage: install-into-prefix.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "$*" >&2; exit 1; }

prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
installed="$(cd "$prefix" && find . -type f | sort | tr '\n' ' ')"
[ "$installed" = "./bin/twinhunt ./share/man/man1/twinhunt.1 " ] || fail "installed: $installed"
[ -x "$prefix/bin/twinhunt" ] || fail "$prefix/bin/twinhunt is not executable"

mkdir -p "$scratch/tree/A" "$scratch/tree/B" "$scratch/user"
echo a >"$scratch/tree/A/SAME.TXT"
echo b >"$scratch/tree/B/SAME.TXT"
status=0
env -i PATH="$PATH" HOME="$scratch/user" TWINHUNT_DRIVES="C=$scratch/tree" TWINHUNT_KEYS=Esc \
    "$prefix/bin/twinhunt" 'C:\' >"$scratch/output" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the installed program ended with status $status: $(cat "$scratch/output")"
data="$scratch/user/.local/share/twinhunt"
[ -s "$data/DUPES.IDX" ] && [ -s "$data/DUPES.DAT" ] || fail "no tables in $data"
[ "$(ls "$prefix/bin")" = twinhunt ] || fail "the installed program wrote into its bin directory: $(ls "$prefix/bin")"

# The installed page is the source's, its version filled in (the test
# ReferenceAgreement holds the source's entries equal to the program's).
sed 's/@PROJECT_VERSION@/'"$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"'/g' \
    "$source/doc/twinhunt.1" | cmp -s - "$prefix/share/man/man1/twinhunt.1" ||
    fail "the installed man page is not doc/twinhunt.1"

# The version of the project reaches --version, the banner and the man page.
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
[ -n "$version" ] || fail "the build's cache names no project version"
[ "$("$prefix/bin/twinhunt" --version)" = "TwinHunt v$version" ] || fail "--version: $("$prefix/bin/twinhunt" --version)"
usage="$(env -i PATH="$PATH" HOME="$scratch/user" "$prefix/bin/twinhunt" /?)"
[[ "$usage" == "TwinHunt v$version  "* ]] || fail "the banner does not start with TwinHunt v$version: $usage"
grep -q "^\.TH TWINHUNT 1 .* \"TwinHunt $version\"" "$prefix/share/man/man1/twinhunt.1" ||
    fail "the man page does not give version $version: $(head -n 1 "$prefix/share/man/man1/twinhunt.1")"
