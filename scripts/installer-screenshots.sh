#!/bin/sh
# Screenshots of the installer's and the uninstaller's pages, as a user goes
# through them:
#
#   scripts/installer-screenshots.sh [output folder]   (default: build/screenshots)
#
# installer-welcome, -licence, -folder, -finish; uninstaller-confirm,
# -components, -done. The installer starts Murvane from its last page, so the
# uninstaller is also seen closing a running Murvane. Builds the installer
# into $MURVANE_BUILD_DIR (default build/) and runs it in a throwaway sandbox
# (scripts/wine-sandbox.sh) made for this run and deleted after it, in a
# virtual display (Xvfb, the first free display from $MURVANE_XVFB_DISPLAY,
# default 77, on).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/wine-sandbox.sh"
use_utf8_locale
build=${MURVANE_BUILD_DIR:-$top/build}
shots=${1:-$build/screenshots}
"$top/scripts/setup-debian.sh"
cmake -S "$top" -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target murvane_dist
setup=$(ls "$build"/dist/Murvane-*-setup.exe | head -n 1)

screenshot_sandbox 1024x768
cp "$setup" "$WINEPREFIX/drive_c/setup.exe"
build_screenshot_driver "$top"
profile=$(sandbox_profile)
user=${profile##*/}

# NSIS's pages are dialogs (#32770) whose Next / Install / Finish button is 1.
wizard='#32770'
shoot() {  # shoot <name>
  sleep 1
  grab_screen setup.exe "$work/screen.png"
  convert "$work/screen.png" -crop "$(driver rect "$wizard" | tr -d '\r')" +repage "$shots/$1.png"
  echo "$shots/$1.png"
}
next() {
  driver click "$wizard" 1
  sleep 1
}

(cd "$WINEPREFIX/drive_c" && "$wine" explorer /desktop=Murvane,1024x768 'C:\setup.exe' >/dev/null 2>&1 &)
driver wait "$wizard" 60
shoot installer-welcome
next
shoot installer-licence
next
shoot installer-folder
next
# The last page comes when the files are in.
for _ in $(seq 1 60); do
  [ -f "$profile/AppData/Local/Programs/Murvane/uninstall.exe" ] && break
  sleep 0.5
done
sleep 2
shoot installer-finish
next  # Finish, with "Start Murvane" ticked
driver wait MurvaneFrmMainCode 60

(cd "$WINEPREFIX/drive_c" && "$wine" "C:\\users\\$user\\AppData\\Local\\Programs\\Murvane\\uninstall.exe" >/dev/null 2>&1 &)
sleep 3
driver wait "$wizard" 60
shoot uninstaller-confirm
next
shoot uninstaller-components
next
driver gone MurvaneFrmMainCode 30 || echo "Murvane did not close" >&2
sleep 2
shoot uninstaller-done
next
