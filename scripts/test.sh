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
# The tests' prefix's wineserver only (wine-run.sh keeps it in build/wine);
# the user's own Wine programs keep running.
stop_server() {
  WINEPREFIX="$top/build/wine/prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
}
trap stop_server EXIT
trap 'exit 1' INT TERM HUP
# One wineserver for the whole run. By default a server ends three seconds
# after its last program, and a program that starts at that very moment is
# dropped ("recvmsg: Connection reset by peer"): a test would fail at random.
MURVANE_WINE_ROOT="$top/build/wine" "$top/cmake/wine-run.sh" --builtin cmd /c exit 0 \
  </dev/null >/dev/null 2>&1 || true
WINEPREFIX="$top/build/wine/prefix" /usr/lib/wine/wineserver -w
WINEPREFIX="$top/build/wine/prefix" /usr/lib/wine/wineserver -p
# Wine's own services (services.exe, winedevice.exe ...) live as long as the
# server and hold the output of the program that started them: started here,
# with nowhere to write, they keep no test's output open, which CTest would
# wait for.
MURVANE_WINE_ROOT="$top/build/wine" "$top/cmake/wine-run.sh" --builtin cmd /c exit 0 \
  </dev/null >/dev/null 2>&1 || true
status=0
ctest --output-on-failure || status=$?
echo "test command took $(( $(date +%s) - start )) s"
exit $status
