#!/bin/sh
# Screenshots of every window at 96, 144 and 192 dots per inch (100, 150 and
# 200 %): scripts/screenshots.sh and scripts/keeplist-screenshots.sh once for
# each resolution, each in a throwaway sandbox of its own whose LogPixels is
# set, on a screen as many times larger as 1280x800. Every picture is named
# with its resolution: main-welcome-96dpi.png, about-144dpi.png,
# settings-windows-192dpi.png, keeplist-cookie-192dpi.png, ...
#
#   scripts/dpi-screenshots.sh [output folder]   (default: build-run/screenshots)
#
# MURVANE_DPIS chooses the resolutions (default "96 144 192").
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
shots=${1:-$top/build-run/screenshots}
for dpi in ${MURVANE_DPIS:-96 144 192}; do
  echo "--- $dpi DPI"
  "$top/scripts/screenshots.sh" --dpi "$dpi" "$shots"
  "$top/scripts/keeplist-screenshots.sh" --dpi "$dpi" "$shots"
done
