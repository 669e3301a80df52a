#!/bin/sh
# Builds the Search and Erase benchmark and runs it under Wine in a prefix of
# its own, made fresh for every run (build/search-bench-wine), apart from the
# tests' prefix.
#   scripts/search-bench.sh [rounds]     (each figure is the median of the rounds)
# MURVANE_BUILD_DIR chooses another build folder (default build/).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${MURVANE_BUILD_DIR:-$top/build}
# Wine maps file names through the locale; C.UTF-8 is on every Debian.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
"$top/scripts/setup-debian.sh"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target search_bench
root="$build/search-bench-wine"
rm -rf "$root"
status=0
MURVANE_WINE_ROOT="$root" "$top/cmake/wine-run.sh" "$build/bin/search_bench.exe" "$@" || status=$?
WINEPREFIX="$root/prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
rm -rf "$root"
exit $status
