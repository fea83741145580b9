#!/usr/bin/env bash
# Installs what building TwinHunt needs when it is missing: a compiler, CMake
# and ncursesw. With --tests also GoogleTest and tmux, which only the tests
# use. Further arguments name other commands to install, as COMMAND or as
# COMMAND=PACKAGE, or files (headers) as /PATH=PACKAGE.
set -euo pipefail

missing=()
command -v cmake >/dev/null 2>&1 || missing+=(cmake)
command -v g++ >/dev/null 2>&1 || missing+=(g++)
command -v make >/dev/null 2>&1 || missing+=(make)
[ -f /usr/include/ncursesw/ncurses.h ] || [ -f /usr/include/ncursesw/curses.h ] || missing+=(libncurses-dev)
for extra in "$@"; do
    if [ "$extra" = --tests ]; then
        command -v tmux >/dev/null 2>&1 || missing+=(tmux)
        [ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
        # The sanitizer runtimes of the sanitize and tsan presets (libasan8,
        # libtsan2) come with g++ itself.
        # The terminfo entries the key tests read (rxvt-unicode and others).
        infocmp rxvt-unicode >/dev/null 2>&1 || missing+=(ncurses-term)
    elif [ "${extra#/}" != "$extra" ]; then
        # /PATH=PACKAGE: a file the package installs (/usr/include/fuse3/fuse.h=libfuse3-dev).
        [ -e "${extra%%=*}" ] || missing+=("${extra#*=}")
    else
        # COMMAND=PACKAGE where the package is named otherwise (fdfind=fd-find).
        command -v "${extra%%=*}" >/dev/null 2>&1 || missing+=("${extra#*=}")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "TwinHunt needs these packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
fi

echo "Installing ${missing[*]}..." >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}" >/dev/null
