#!/bin/sh
# Builds Murvane with warnings as errors and runs every test under Wine, in a
# prefix made fresh for this run (build/wine), with no access to the host's
# files, the host user's Wine prefix or the host's trash.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
# Wine maps Windows file names to Unix names through the locale.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
start=$(date +%s)
"$top/scripts/build.sh" -DMURVANE_WERROR=ON -DMURVANE_TESTS=ON
rm -rf "$top/build/wine" "$top/build/cli-tests"
cd "$top/build"
status=0
ctest --output-on-failure || status=$?
# The tests' prefix's wineserver only (wine-run.sh keeps it in build/wine);
# the user's own Wine programs keep running.
WINEPREFIX="$top/build/wine/prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
echo "test command took $(( $(date +%s) - start )) s"
exit $status
