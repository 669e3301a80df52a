#!/bin/sh
# Screenshots of the status panel's analysis in a virtual display: the rows
# of an analysis with their files and sizes, the details window of a row
# (opened from the list with the arrow and Enter keys, as a user would), and
# a pass cancelled half-way with its report and its rows.
#
#   scripts/analysis-screenshots.sh [output folder]
#                                  (default: build-run/screenshots)
#
# Runs in a throwaway sandbox (scripts/wine-sandbox.sh), as
# scripts/screenshots.sh does, and builds the program into build-run/; with
# MURVANE_BUILD set it takes bin/murvane.exe from that build folder as it is.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/wine-sandbox.sh"
use_utf8_locale
build=${MURVANE_BUILD:-$top/build-run}
shots=${1:-$top/build-run/screenshots}
screen=1280x800
if [ -z "${MURVANE_BUILD:-}" ]; then
  "$top/scripts/setup-debian.sh"
  cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMURVANE_TESTS=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)" --target murvane murvane_data
fi

screenshot_sandbox "$screen"
program="$WINEPREFIX/drive_c/Murvane"
mkdir -p "$program"
cp "$build/bin/murvane.exe" "$program/"
cp -r "$top/data/." "$program/"

# Something for each row to find: temporary files, a custom file and a
# custom folder of a few hundred files, and typed addresses.
user=$(ls "$WINEPREFIX/drive_c/users" | grep -vx Public | head -n 1)
temp="$WINEPREFIX/drive_c/users/$user/Temp"
mkdir -p "$temp/setup" "$WINEPREFIX/drive_c/Work/Old reports"
i=0
while [ "$i" -lt 40 ]; do
  head -c $((i * 4096 + 100)) /dev/zero >"$temp/setup/part$i.tmp"
  i=$((i + 1))
done
i=0
while [ "$i" -lt 300 ]; do
  head -c $((i * 200 + 10)) /dev/zero >"$WINEPREFIX/drive_c/Work/Old reports/report $i.txt"
  i=$((i + 1))
done
head -c 3000000 /dev/zero >"$WINEPREFIX/drive_c/Work/holiday.iso"
printf 'C:\\Work\\holiday.iso\tFile\r\nC:\\Work\\Old reports\tFolder\r\n' >"$program/cusd.dat"
"$wine" reg add 'HKCU\Software\Microsoft\Internet Explorer\TypedURLs' /v url1 /d 'http://example.com/' /f >/dev/null 2>&1
"$wine" reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\RunMRU' /v a /d 'notepad\1' /f >/dev/null 2>&1
"$wineserver" -w
printf '[EXPLORER]\r\nlocation=1\r\n[WINDOWS]\r\nrun=1\r\ntemp=1\r\nclip=1\r\n[Custom]\r\nCustom=1\r\n[Options]\r\nlastclean=\r\n' >"$program/prisd.dat"

build_screenshot_driver "$top"
shoot() { name=$1; shift; shoot_to "$shots/$name.png" "$@"; }  # shoot <name> [window classes]

main=MurvaneFrmMainCode
(cd "$program" && "$wine" explorer "/desktop=Murvane,$screen" 'C:\Murvane\murvane.exe' >/dev/null 2>&1 &)
driver wait "$main" 60
driver gone MurvaneFrmsplash 20
sleep 1

driver command "$main" 105        # File > Analyze
sleep 4
shoot analysis "$main"

driver keyto "$main" 1032 40      # the status list: Down selects the first row
driver keyto "$main" 1032 40 4    # ... then the fifth, the custom items
driver keyto "$main" 1032 13      # Enter opens its details
driver wait MurvaneDetails 20
sleep 1
shoot details "$main" MurvaneDetails
driver post MurvaneDetails 16 0 0 # WM_CLOSE
driver gone MurvaneDetails 10

# A pass over a folder of many files, cancelled while it runs.
i=0
mkdir -p "$WINEPREFIX/drive_c/Work/Many"
while [ "$i" -lt 30000 ]; do
  : >"$WINEPREFIX/drive_c/Work/Many/f$i.log"
  i=$((i + 1))
done
printf 'C:\\Work\\holiday.iso\tFile\r\nC:\\Work\\Many\tFolder\r\n' >"$program/cusd.dat"
driver click "$main" 1035         # Start Cleaning >>
sleep 2
driver click "$main" 1036         # Cancel
driver wait '#32770' 60
sleep 1
shoot cancelled-report "$main" "#32770"
driver ok
sleep 1
shoot cancelled-pass "$main"
left=$(ls "$WINEPREFIX/drive_c/Work/Many" | wc -l)
echo "files left after the cancelled pass: $left of 30000"
