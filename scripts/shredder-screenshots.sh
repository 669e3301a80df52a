#!/bin/sh
# Screenshots of the File Shredder, opened as a user opens it: the main
# window's Tool menu starts Tessaly.exe, files are added through "Add
# Files..." (Wine does not carry a drop from another program, so a drop
# cannot be scripted here; the tests drop files on the window), "Shred" asks,
# shreds and reports one file it could not delete; and the main window's
# "Clean Registry" without Corvath.exe. Uses the programs of an existing
# build folder.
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

# What the user will shred: files of several kinds, one read-only, one with
# a name outside ASCII, and one that another program holds open.
work_c="$WINEPREFIX/drive_c/Work"
mkdir -p "$work_c"
head -c 2400000 /dev/urandom >"$work_c/passport scan.jpg"
head -c 350000 /dev/urandom >"$work_c/tax return 2025.xlsx"
printf 'my life\r\n' >"$work_c/Résumé.docx"
printf 'passwords\r\n' >"$work_c/notes.txt"
chmod a-w "$work_c/notes.txt"
printf 'minutes\r\n' >"$work_c/minutes.doc"

build_screenshot_driver "$top"
shoot() { name=$2; shift 2; shoot_to "$shots/$name.png" "$@"; }  # shoot <program> <name> [window classes]

main=MurvaneFrmMainCode
shredder=MurvaneFrmShredder
(cd "$program" && "$wine" explorer "/desktop=Murvane,$screen" 'C:\Murvane\murvane.exe' >/dev/null 2>&1 &)
driver wait "$main" 60
sleep 1
shoot murvane.exe main-no-registry-cleaner "$main"

driver command "$main" 113         # Tool > File Shredder
driver wait "$shredder" 30
sleep 1
# "Add Files...", a full path typed into the open dialog's file name box.
add_file() {  # path
  driver click "$shredder" 104
  driver wait '#32770' 10
  sleep 0.5
  driver settext '#32770' 1148 "$1" || driver settext '#32770' 1152 "$1"
  driver command '#32770' 1          # Open
  driver gone '#32770' 10
}
for file in 'C:\Work\passport scan.jpg' 'C:\Work\tax return 2025.xlsx' 'C:\Work\Résumé.docx' \
  'C:\Work\notes.txt' 'C:\Work\minutes.doc'; do
  add_file "$file"
done
sleep 0.5
shoot tessaly.exe shredder-files "$shredder"

# Another program holds one of them open, as an editor would.
driver hold 'C:\Work\minutes.doc' 15 &
holder=$!
sleep 2

driver click "$shredder" 110       # Shred
driver wait '#32770' 10
sleep 0.5
shoot tessaly.exe shredder-question "$shredder" '#32770'
driver post '#32770' 0x111 6 0     # Yes
sleep 2
driver wait '#32770' 30
sleep 0.5
shoot tessaly.exe shredder-report "$shredder" '#32770'
driver ok
driver gone '#32770' 10
sleep 0.5
shoot tessaly.exe shredder-after "$shredder"
wait "$holder" 2>/dev/null || true
echo "left in C:\\Work: $(cd "$work_c" && find . -type f | tr '\n' ' ')"
