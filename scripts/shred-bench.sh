#!/bin/sh
# Builds the secure-deletion benchmark (shredding against writing the same
# bytes) and runs it under Wine in a prefix of its own, made fresh for every
# run (build/bench-wine), apart from the tests' prefix.
#   scripts/shred-bench.sh [rounds]   (each figure is the median of the rounds)
# MURVANE_BUILD_DIR chooses another build folder (default build/).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
# Wine maps Windows file names to Unix names through the locale.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
build=${MURVANE_BUILD_DIR:-$top/build}
bench=shred_bench
"$top/scripts/setup-debian.sh"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target "$bench"
root="$build/bench-wine"
rm -rf "$root"
status=0
MURVANE_WINE_ROOT="$root" "$top/cmake/wine-run.sh" "$build/bin/$bench.exe" "$@" || status=$?
# The benchmark's prefix's wineserver only.
WINEPREFIX="$root/prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
rm -rf "$root"
exit $status
