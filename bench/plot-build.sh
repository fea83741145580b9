#!/usr/bin/env bash
# Draws the growth of build time with the number of files from the figures
# bench/build-bench.sh wrote: the program with and without read-ahead, the
# floor walk on one and on every processor, the find pipeline, gdu and
# fdfind, on logarithmic axes, as a PNG; the trees of the wide shape.
#
#   bench/plot-build.sh [FIGURES [PNG]]
#
# FIGURES  default build/bench/build-figures.txt (BENCH_WORK of the benchmark)
# PNG      default bench/build-growth.png
# Needs gnuplot (Debian: gnuplot-nox), which it installs when run as root.
set -euo pipefail
cd "$(dirname "$0")/.."
figures="${1:-${BENCH_WORK:-build/bench}/build-figures.txt}"
png="${2:-bench/build-growth.png}"
[ -f "$figures" ] || { echo "plot-build.sh: no figures at $figures (run bench/build-bench.sh)" >&2; exit 2; }

if ! command -v gnuplot >/dev/null; then
    if [ "$(id -u)" -eq 0 ]; then
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq gnuplot-nox >/dev/null
    else
        echo "plot-build.sh: gnuplot is missing (sudo apt-get install gnuplot-nox)" >&2
        exit 1
    fi
fi

# The wide trees only (the figures of the deep ones end with "deep").
wide="$(mktemp)"
trap 'rm -f "$wide"' EXIT
awk '$20 != "deep"' "$figures" > "$wide"
figures="$wide"

gnuplot <<PLOT
set terminal pngcairo size 800,520 font ",11" noenhanced
set output "$png"
set title "Build time against files (median of interleaved rounds)"
set logscale xy
set xlabel "files in the tree"
set ylabel "seconds"
set format x "%.0s%c"
set grid
set key top left
plot "$figures" using 1:2 with linespoints lw 2 pt 7 title "TwinHunt build (read-ahead on every processor)", \
     "$figures" using 1:13 with linespoints lw 2 pt 6 title "TwinHunt build, TWINHUNT_READAHEAD=0", \
     "$figures" using 1:3 with linespoints lw 2 pt 5 title "floor: readdir + fstatat", \
     "$figures" using 1:14 with linespoints lw 2 pt 4 title "floor on every processor", \
     "$figures" using 1:4 with linespoints lw 2 pt 9 title "find | sort -f | uniq -di", \
     "$figures" using 1:15 with linespoints lw 2 pt 11 title "gdu -n -p", \
     "$figures" using 1:16 with linespoints lw 2 pt 13 title "fdfind -u -t f"
PLOT
echo "plot-build.sh: $png"
