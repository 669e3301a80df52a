#!/bin/sh
# Builds Murvane and takes screenshots of its windows in a virtual display:
# the start window, the main window with the welcome panel (the pointer over
# "CLEAN NOW"), a pass's report and the status panel after it, the About
# window, every tab of the cleaning settings window (and two of its browser
# tabs), every tab of the options window, Search and Erase with results
# listed and its extension list, the pop-up notification of a pass from the
# tray, the tray menu, the start button's tool tip, and the main window
# without a skin file.
#
#   scripts/screenshots.sh [--dpi N] [output folder]
#                                            (default: build-run/screenshots)
#
# --dpi N sets the display's resolution to N dots per inch (Wine's LogPixels;
# 96 is 100 %, 144 is 150 %, 192 is 200 %) on a screen as many times larger
# as 1280x800, and names every picture with "-Ndpi" at its end
# (main-welcome-144dpi.png). scripts/dpi-screenshots.sh takes the three.
#
# Everything runs in a throwaway sandbox (scripts/wine-sandbox.sh: no drive
# but C:, no links into a home, a recycle bin of its own), made for this run
# and deleted after it, in which the program folder is C:\Murvane. Builds the
# program into build-run/, as scripts/run.sh does. Xvfb takes the first free
# display from $MURVANE_XVFB_DISPLAY (default 77) on.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/wine-sandbox.sh"
use_utf8_locale
build=$top/build-run
take_dpi_option "$@"
shift "$dpi_args"
shots=${1:-$build/screenshots}
# Lengths on the screen at the chosen resolution, and the pictures' names.
scale() { echo $(($1 * ${dpi:-96} / 96)); }
suffix=${dpi:+-${dpi}dpi}
screen="$(scale 1280)x$(scale 800)"
"$top/scripts/setup-debian.sh"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMURVANE_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target murvane murvane_data

screenshot_sandbox "$screen" "$dpi"
# Outlook Express looks installed, Windows Mail does not: the settings
# window's "Email Readers" tab shows one group of each kind.
"$wine" reg add 'HKLM\Software\Microsoft\Outlook Express' /v InstallRoot /d 'C:\Mail' /f >/dev/null 2>&1
"$wineserver" -w

program="$WINEPREFIX/drive_c/Murvane"
mkdir -p "$program"
cp "$build/bin/murvane.exe" "$program/"
cp -r "$top/data/." "$program/"
# A pass over a dozen tracks, so the status list has rows to show.
printf '[EXPLORER]\r\nlocation=1\r\nhistory=1\r\ncache=1\r\ncookies=1\r\nautocomplete=1\r\n[WINDOWS]\r\nrecent=1\r\nrun=1\r\ntemp=1\r\nrecycle=1\r\nclip=1\r\npicturelocation=1\r\nthumbs=1\r\nuserassist=1\r\n[Options]\r\nlastclean=\r\n' >"$program/prisd.dat"
# Two custom items for the settings window's "Custom Item" tab.
printf 'C:\\Murvane\\help.html\tFile\r\nC:\\Murvane\\skins\tFolder\r\n' >"$program/cusd.dat"

# Files for Search and Erase to find, and the folder it opens at.
sample="$WINEPREFIX/drive_c/Work"
mkdir -p "$sample/Reports/Drafts" "$sample/Setup"
printf '%0512d' 0 >"$sample/Reports/summary.tmp"
printf '%02048d' 0 >"$sample/Reports/Drafts/~draft 2.tmp"
printf '%0100d' 0 >"$sample/Reports/Drafts/notes.txt"
printf '%04096d' 0 >"$sample/Setup/FILE0001.CHK"
printf '%0300d' 0 >"$sample/Setup/help.gid"
printf '%0700d' 0 >"$sample/Setup/readme.txt"
(cd "$WINEPREFIX/drive_c" && "$wine" reg add 'HKCU\Software\VB and VBA Program Settings\Quorvel\StartUp' /v AppPath /d 'C:\Work' /f >/dev/null 2>&1)

build_screenshot_driver "$top"
shoot() { name=$1; shift; shoot_to "$shots/$name$suffix.png" "$@"; }  # shoot <name> [window classes]

# One window straight from its own X window, found by its size: the start
# window stays two seconds, less than a grab of a large screen takes.
shoot_window() {  # shoot_window <name> <window class>
  geometry=$(driver rect "$2" | tr -d '\r')
  id=$(xwininfo -root -tree | grep -F '"murvane.exe"' | grep -F " ${geometry%%+*}+" |
    awk '{ print $1 }' | head -n 1)
  # import, not xwd: xwd reads Wine's windows through their own colormap,
  # which can give black (scripts/wine-sandbox.sh, grab_screen).
  import -silent -window "$id" "$shots/$1$suffix.png"
  echo "$shots/$1$suffix.png"
}

main=MurvaneFrmMainCode
start_program() {
  (cd "$program" && "$wine" explorer "/desktop=Murvane,$screen" 'C:\Murvane\murvane.exe' >/dev/null 2>&1 &)
}

start_program
driver wait MurvaneFrmsplash 60
sleep 0.5
shoot_window splash MurvaneFrmsplash
driver gone MurvaneFrmsplash 10
driver wait "$main" 10
sleep 1
driver hover "$main" 1006          # Image3, "CLEAN NOW"
sleep 1
shoot main-welcome "$main"

driver command "$main" 101         # File > Clean Now
driver wait '#32770' 30
sleep 1
shoot pass-report "$main" "#32770"
driver ok
sleep 1
shoot main-status "$main"
driver point "$main" 1035         # the pointer rests on "Start Cleaning >>"
sleep 3
shoot start-tooltip
driver cursor "$(scale 1000)" "$(scale 700)"

driver command "$main" 125         # Help > About
driver wait MurvaneFrmabout 10
sleep 1
shoot about "$main" MurvaneFrmabout
driver click MurvaneFrmabout 108   # Exit
driver gone MurvaneFrmabout 10

# The cleaning settings window, tab by tab; the arrow keys move a tab
# control's selection.
settings=MurvaneFrmsettings
driver command "$main" 102         # File > Clean Settings
driver wait "$settings" 10
sleep 1
shoot settings-browsers "$main" "$settings"
driver keyto "$settings" 101 39 8  # SSTab2: eight tabs right, "Google Chrome"
sleep 1
shoot settings-browsers-chrome "$main" "$settings"
for tab in windows office applications custom-item messaging email; do
  driver keyto "$settings" 100 39  # SSTab1: the next tab
  sleep 1
  shoot "settings-$tab" "$main" "$settings"
done
driver click "$settings" 103       # Cancel
driver gone "$settings" 10

# The options window, tab by tab.
options=MurvaneFrmoption
driver command "$main" 103         # File > Clean Options
driver wait "$options" 10
sleep 1
shoot options-general "$main" "$options"
for tab in schedule homepage; do
  driver keyto "$options" 100 39   # SSTab1: the next tab
  sleep 1
  shoot "options-$tab" "$main" "$options"
done
driver click "$options" 102        # Cancel
driver gone "$options" 10

driver command "$main" 112         # Tool > Search and Erase
driver wait MurvaneFrmLocate 10
driver click MurvaneFrmLocate 106  # Find Files
sleep 2
shoot search-erase MurvaneFrmLocate
driver click MurvaneFrmLocate 115  # Options
driver wait MurvaneFrmExtentions 10
sleep 1
shoot search-options MurvaneFrmLocate MurvaneFrmExtentions
driver click MurvaneFrmExtentions 109  # Done
driver gone MurvaneFrmExtentions 10
driver click MurvaneFrmLocate 107  # Exit
driver gone MurvaneFrmLocate 10

# A pass from the tray ends in a popup that slides up above the taskbar;
# shot once it stands at full height.
driver command "$main" 136         # tray menu: Clean Now
driver wait MurvaneFrmNotification 60
sleep 2
shoot popup
convert "$shots/popup$suffix.png" -gravity SouthEast -crop "$(scale 720)x$(scale 200)+0+0" +repage \
  "$shots/popup-corner$suffix.png"
echo "$shots/popup-corner$suffix.png"
driver gone MurvaneFrmNotification 20
driver command "$main" 135         # tray menu: Restore

driver cursor "$(scale 1180)" "$(scale 790)"
driver post "$main" 512 1 517      # the tray icon's right-button callback
sleep 1
shoot tray-menu
driver key 27
sleep 1

"$wineserver" -k
sleep 1
rm -rf "$program/skins"
start_program
driver wait "$main" 60
driver gone MurvaneFrmsplash 10
sleep 1
shoot main-unskinned "$main"
