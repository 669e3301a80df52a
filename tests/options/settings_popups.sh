#!/bin/sh
# The settings window's three pop-ups, opened from it as a user opens them,
# paint under the x11 driver: "URL Drop-List Options" (the "Options" button
# beside "IE Address Bar History"), "Cookies Options" (beside "IE Cookies")
# and the custom items' "Add" menu. Each is photographed on a private Xvfb,
# in Wine's desktop window as scripts/run.sh shows Murvane; the picture of
# the pop-up must not be one colour, nor that of any of its controls (a
# window whose painting is starved stays black, frame and all).
#   settings_popups.sh <murvane.exe> <wine-run.sh> <scratch folder> <data folder>
#                      <screenshot-driver.exe>
# The pictures stay in <scratch folder>/shots to be looked at.
set -eu
exe=$1 scratch=$3 data=$4 driver_exe=$5
top=$(cd "$(dirname "$0")/../.." && pwd)
. "$top/scripts/wine-sandbox.sh"
use_utf8_locale
fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }
for tool in Xvfb import xwininfo; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing (scripts/setup-debian.sh installs it)"
done
convert -version 2>/dev/null | grep -q ImageMagick || fail "ImageMagick's convert is missing"

rm -rf "$scratch"
mkdir -p "$scratch"
shots=$scratch/shots
screen=1024x768
# A throwaway prefix on a private Xvfb, every program in the desktop window
# "Murvane"; both go when the test ends.
screenshot_sandbox "$screen"

program="$WINEPREFIX/drive_c/Murvane"
mkdir -p "$program"
cp "$exe" "$program/murvane.exe"
cp -r "$data/." "$program/"
cp "$driver_exe" "$WINEPREFIX/drive_c/driver.exe"
driver() { "$wine" 'C:\driver.exe' "$@"; }

(cd "$program" && "$wine" explorer "/desktop=Murvane,$screen" 'C:\Murvane\murvane.exe' \
  >/dev/null 2>&1 &)
main=MurvaneFrmMainCode
settings=MurvaneFrmsettings
driver wait "$main" 120 || fail "the main window did not show"
driver gone MurvaneFrmsplash 20 || fail "the start window stayed"
driver command "$main" 102 || fail "File > Clean Settings"
driver wait "$settings" 30 || fail "the settings window did not open"
sleep 1

colours() {  # picture: how many colours it has
  convert "$1" -format '%k' info:
}

# Photographs the pop-up of <class> and checks it and its controls.
check_popup() {  # name class
  sleep 2
  grab_screen murvane.exe "$work/screen.png" || fail "$1: no screenshot"
  rect=$(driver rect "$2" | tr -d '\r') || fail "$1: no window of class $2 to photograph"
  convert "$work/screen.png" -crop "$rect" +repage "$shots/$1.png"
  echo "$shots/$1.png"
  [ "$(colours "$shots/$1.png")" -gt 2 ] || fail "$1 is one colour: it did not paint ($shots/$1.png)"
  n=0
  for control in $(driver controls "$2" | tr -d '\r'); do
    n=$((n + 1))
    convert "$work/screen.png" -crop "$control" +repage "$work/control.png"
    [ "$(colours "$work/control.png")" -gt 1 ] ||
      fail "$1: the control at $control is one colour: it did not paint ($shots/$1.png)"
  done
  echo "$1: $n controls painted"
}

# "URL Drop-List Options" and "Cookies Options": the two "Options" buttons of
# the first browser tab, Internet Explorer, which the window opens at.
for popup in url:MurvaneFrmurl:104 cookie:MurvaneFrmcookie:105; do
  name=${popup%%:*} rest=${popup#*:}
  class=${rest%%:*} id=${rest#*:}
  driver click "$settings" "$id"
  driver wait "$class" 30 || fail "$name: the window did not open"
  check_popup "settings-$name" "$class"
  driver post "$class" 16 0 0   # WM_CLOSE, as the title bar's button
  driver gone "$class" 20 || fail "$name: the window did not close"
done

# The custom items' "Add" menu opens where the pointer is; its button is on
# the fifth tab (the arrow keys move a tab control's selection).
driver keyto "$settings" 100 39 4
sleep 1
driver cursor 400 300
driver click "$settings" 108
driver wait '#32768' 30 || fail "the Add menu did not open"
check_popup settings-add-menu '#32768'
driver key 27
driver gone '#32768' 20 || fail "the Add menu did not close"
echo "settings pop-ups: ok"
