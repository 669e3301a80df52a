#!/bin/sh
# Screenshots of the "Sites to Keep" window as a user reaches it: the main
# window's File > Clean Settings, the Firefox tab, then "Keep Sites" beside
# "Cookies"; of the Google Chrome tab with its own "Keep Sites" button; and
# of the "Definitions" tab listing Murvane's own browser entries (apps\),
# found on profiles of Chrome, Edge, Brave and Firefox made in the sandbox.
#
#   scripts/sites-screenshots.sh [--dpi N] [output folder]
#                                            (default: build/screenshots)
#
# Runs in a throwaway sandbox (scripts/wine-sandbox.sh) made for this run and
# deleted after it; builds the program into $MURVANE_BUILD_DIR (default
# build/). Xvfb takes the first free display from $MURVANE_XVFB_DISPLAY
# (default 77) on.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/wine-sandbox.sh"
use_utf8_locale
build=${MURVANE_BUILD_DIR:-$top/build}
take_dpi_option "$@"
shift "$dpi_args"
shots=${1:-$build/screenshots}
scale() { echo $(($1 * ${dpi:-96} / 96)); }
suffix=${dpi:+-${dpi}dpi}
screen="$(scale 1280)x$(scale 800)"
"$top/scripts/setup-debian.sh"
cmake -S "$top" -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target murvane murvane_data

screenshot_sandbox "$screen" "$dpi"
program="$WINEPREFIX/drive_c/Murvane"
mkdir -p "$program"
cp "$build/bin/murvane.exe" "$program/"
cp -r "$top/data/." "$program/"
printf '[FIREFOX]\r\nCookies=1\r\nHistory=1\r\n[Chrome]\r\nCookies=1\r\n' >"$program/prisd.dat"
# A list as users leave it: a byte-order mark, a blank line, a duplicate.
printf '\357\273\277mail.example.com\r\n\r\n.bank.example\r\nMail.Example.com\r\n.github.com\r\nlogin.microsoftonline.com\r\n' \
  >"$program/keepsite.dat"

# The browsers' profile folders the definitions look for, a few of their
# entries ticked.
profile=$(sandbox_profile)
for folder in "Local/Google/Chrome/User Data/Default" "Local/Google/Chrome/User Data/Profile 1" \
  "Local/Microsoft/Edge/User Data/Default" "Local/BraveSoftware/Brave-Browser/User Data/Default" \
  "Roaming/Mozilla/Firefox/Profiles/a1b2c3.default-release"; do
  mkdir -p "$profile/AppData/$folder"
done
printf '[Apps]\r\nGoogle Chrome Cookies=1\r\nGoogle Chrome History=1\r\nMicrosoft Edge Cache=1\r\nFirefox History=1\r\nFirefox Cookies=1\r\n' \
  >>"$program/prisd.dat"

build_screenshot_driver "$top"
shoot() { name=$1; shift; shoot_to "$shots/$name$suffix.png" "$@"; }  # shoot <name> [window classes]

main=MurvaneFrmMainCode
settings=MurvaneFrmsettings
sites=MurvaneFrmsites
(cd "$program" && "$wine" explorer "/desktop=Murvane,$screen" 'C:\Murvane\murvane.exe' >/dev/null 2>&1 &)
driver wait MurvaneFrmsplash 60
driver gone MurvaneFrmsplash 20
driver wait "$main" 10
driver command "$main" 102          # File > Clean Settings
driver wait "$settings" 10
driver keyto "$settings" 101 39 1   # SSTab2: Firefox
sleep 1
shoot settings-firefox-keep-sites "$settings"
driver click "$settings" 114        # "Keep Sites" beside Firefox's "Cookies" (cmdFirefoxSites)
driver wait "$sites" 10
# A modal window over another paints once the display has caught up.
sleep 4
driver post "$sites" 15 0 0         # WM_PAINT
sleep 1
shoot sites-to-keep "$settings" "$sites"
driver click "$sites" 107           # Remove (nothing selected: disabled, no effect)
driver post "$sites" 16 0 0         # WM_CLOSE
driver gone "$sites" 10
driver keyto "$settings" 101 39 7   # SSTab2: Google Chrome
sleep 1
shoot settings-chrome-keep-sites "$settings"
driver keyto "$settings" 100 39 7   # SSTab1: seven tabs right, "Definitions"
sleep 1
shoot settings-definitions-browsers "$settings"
driver click "$settings" 103        # Cancel
driver gone "$settings" 10
