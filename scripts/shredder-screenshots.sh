#!/bin/sh
# Screenshots of the File Shredder, opened as a user opens it: the main
# window's Tool menu starts Tessaly.exe, files and folders are dropped on it
# as from Explorer, a protected folder is dropped and refused, "Shred" asks,
# shreds and reports; and the main window's "Clean Registry" without
# Corvath.exe. Uses the programs of an existing build folder.
#
#   scripts/shredder-screenshots.sh [output folder]   (default: build/screenshots)
#
# MURVANE_BUILD_DIR chooses the build folder (default build/). Everything runs
# in a throwaway sandbox (scripts/wine-sandbox.sh) with C:\Murvane as the
# program folder; Xvfb takes the first free display from
# $MURVANE_XVFB_DISPLAY (default 77) on.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/wine-sandbox.sh"
use_utf8_locale
build=${MURVANE_BUILD_DIR:-$top/build}
shots=${1:-$build/screenshots}
screen=1280x800
for exe in murvane Tessaly; do
  [ -f "$build/bin/$exe.exe" ] || { echo "no $build/bin/$exe.exe: build it first" >&2; exit 2; }
done

screenshot_sandbox "$screen"
program="$WINEPREFIX/drive_c/Murvane"
mkdir -p "$program"
cp "$build/bin/murvane.exe" "$build/bin/Tessaly.exe" "$program/"
cp -r "$top/data/." "$program/"
printf '[Options]\r\nlastclean=\r\n' >"$program/prisd.dat"

# What the user will shred: a folder of private files and two loose ones.
private="$WINEPREFIX/drive_c/Work/Private"
mkdir -p "$private/Scans" "$private/Письма"
head -c 2400000 /dev/urandom >"$private/Scans/passport.jpg"
head -c 1800000 /dev/urandom >"$private/Scans/bank statement.pdf"
printf 'dear diary\r\n' >"$private/Письма/дневник.txt"
head -c 350000 /dev/urandom >"$WINEPREFIX/drive_c/Work/tax return 2025.xlsx"
printf 'passwords\r\n' >"$WINEPREFIX/drive_c/Work/notes.txt"
chmod a-w "$WINEPREFIX/drive_c/Work/notes.txt"

x86_64-w64-mingw32-g++-posix -O1 -static -o "$WINEPREFIX/drive_c/driver.exe" "$top/scripts/screenshot-driver.cpp" -luser32
driver() { "$wine" 'C:\driver.exe' "$@"; }
shoot() {  # shoot <name> [window classes to crop to]
  name=$1
  shift
  geometry=""
  [ $# -eq 0 ] || geometry=$(driver rect "$@" | tr -d '\r') || geometry=""
  grab_screen explorer.exe "$work/screen.png"
  if [ -n "$geometry" ]; then
    convert "$work/screen.png" -crop "$geometry" +repage "$shots/$name.png"
  else
    cp "$work/screen.png" "$shots/$name.png"
  fi
  echo "$shots/$name.png"
}

main=MurvaneFrmMainCode
shredder=MurvaneFrmShredder
(cd "$program" && "$wine" explorer "/desktop=Murvane,$screen" 'C:\Murvane\murvane.exe' >/dev/null 2>&1 &)
driver wait "$main" 60
sleep 1
shoot main-no-registry-cleaner "$main"

driver command "$main" 113         # Tool > File Shredder
driver wait "$shredder" 30
sleep 1
driver drop "$shredder" 'C:\Work\Private' 'C:\Work\tax return 2025.xlsx' 'C:\Work\notes.txt'
sleep 1
shoot shredder-files "$shredder"

driver drop "$shredder" 'C:\Windows'
driver wait '#32770' 10
sleep 0.5
shoot shredder-refused "$shredder" '#32770'
driver ok
driver gone '#32770' 10

driver click "$shredder" 110       # Shred
driver wait '#32770' 10
sleep 0.5
shoot shredder-question "$shredder" '#32770'
driver post '#32770' 0x111 6 0     # Yes
sleep 2
driver wait '#32770' 30
sleep 0.5
shoot shredder-report "$shredder" '#32770'
driver ok
driver gone '#32770' 10
sleep 0.5
shoot shredder-after "$shredder"
left=$(find "$WINEPREFIX/drive_c/Work" -type f | wc -l)
echo "files left in C:\\Work: $left"
