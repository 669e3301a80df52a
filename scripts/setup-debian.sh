#!/bin/sh
# Installs what building, running and testing Murvane need on Debian 12, when
# it is missing: the mingw-w64 cross compiler, CMake, GoogleTest's sources,
# NSIS for the installer, Wine, Xvfb with the screenshot tools, and npm, which
# fetches SQLite's pinned amalgamation into the cache (scripts/fetch-sqlite.sh).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)

need=""
have() { command -v "$1" >/dev/null 2>&1; }
have x86_64-w64-mingw32-g++-posix || need="$need g++-mingw-w64-x86-64"
have cmake || need="$need cmake"
have make || need="$need make"
[ -f /usr/src/googletest/CMakeLists.txt ] || need="$need googletest"
have makensis || need="$need nsis"
[ -x /usr/lib/wine/wine64 ] || need="$need wine64"
# Wine's own fonts (Marlett draws the caption buttons, Tahoma the text).
[ -d /usr/share/wine/fonts ] || need="$need fonts-wine"
have Xvfb || need="$need xvfb"
have xwd || need="$need x11-apps"
have xwininfo || need="$need x11-utils"
# Only ImageMagick's convert will do; another program of that name is not it.
is_imagemagick() { convert -version 2>/dev/null | grep -q ImageMagick; }
is_imagemagick || need="$need imagemagick"
have flock || need="$need util-linux"
have npm || need="$need npm"
have sha256sum || need="$need coreutils"

# After an installation, a convert that is still not ImageMagick's stands
# before it on the PATH: screenshots cannot be taken, the rest works.
warn_convert() {
  is_imagemagick && return 0
  echo "setup-debian.sh: warning: $(command -v convert || echo convert) is not ImageMagick's" \
    "convert (put /usr/bin before it on the PATH); screenshots will be skipped" >&2
}

if [ "$need" = " imagemagick" ] && dpkg-query -W -f='${Status}' imagemagick 2>/dev/null |
  grep -q 'install ok installed'; then
  need=""
fi
if [ -n "$need" ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing:$need"
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $need >/dev/null
fi
warn_convert

"$top/scripts/fetch-sqlite.sh" >/dev/null
