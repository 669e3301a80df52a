#!/bin/sh
# Screenshots of the settings window's "Definitions" tab with a
# community-sized definitions file (4,000 generated entries in eight
# categories, a few of them selected), opened from the main window as a user
# does (File > Clean Settings), then narrowed by typing "chrome" into the
# filter box.
#
#   scripts/definitions-screenshots.sh [murvane.exe] [output folder]
#        (defaults: build/bin/murvane.exe, build/screenshots-definitions)
#
# Runs in a throwaway sandbox (scripts/wine-sandbox.sh) on a private Xvfb.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/wine-sandbox.sh"
use_utf8_locale
exe=${1:-$top/build/bin/murvane.exe}
shots=${2:-$top/build/screenshots-definitions}
screen=1280x800
[ -f "$exe" ] || { echo "no $exe: build the murvane target first" >&2; exit 1; }

screenshot_sandbox "$screen" ""
program="$WINEPREFIX/drive_c/Murvane"
mkdir -p "$program"
cp "$exe" "$program/murvane.exe"
cp -r "$top/data/." "$program/"
awk 'BEGIN {
  split("3021 3022 3023 3024 3025 3026 3029 3030", refs, " ")
  split("Google Chrome|Firefox|Zip|Media|Notes|Viewer|Office|Sync|Chat|Games", words, "|")
  for (i = 0; i < 4000; i++) {
    printf "[%s %s %d *]\r\nLangSecRef=%s\r\n", words[i % 10 + 1], (i % 3 ? "Cache" : "Logs"), i, refs[i % 8 + 1]
    if (i % 97 == 0) printf "Warning=This also signs you out of every site.\r\n"
    printf "FileKey1=%%LocalAppData%%\\App%d\\*\\Cache|*.*|RECURSE\r\nRegKey1=HKCU\\Software\\App%d\r\n\r\n", i, i
  }
}' >"$program/winapp2.ini"
printf '[Apps]\r\nGoogle Chrome Cache 10=1\r\nGoogle Chrome Cache 20=1\r\nZip Cache 2=1\r\n' >"$program/prisd.dat"

build_screenshot_driver "$top"
shoot() { name=$1; shift; shoot_to "$shots/$name.png" "$@"; }  # shoot <name> [window classes]

main=MurvaneFrmMainCode
settings=MurvaneFrmsettings
(cd "$program" && "$wine" explorer "/desktop=Murvane,$screen" 'C:\Murvane\murvane.exe' >/dev/null 2>&1 &)
driver wait "$main" 60
sleep 1
driver command "$main" 102         # File > Clean Settings
driver wait "$settings" 30
driver keyto "$settings" 100 39 7  # SSTab1: seven tabs right, "Definitions"
sleep 1
shoot settings-definitions "$main" "$settings"
driver settext "$settings" 112 chrome  # Text1, the filter box
sleep 1
shoot settings-definitions-filtered "$main" "$settings"
driver click "$settings" 103       # Cancel
driver gone "$settings" 10
