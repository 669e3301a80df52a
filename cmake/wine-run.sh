#!/bin/sh
# Runs a Windows executable under Wine in a throwaway prefix that cannot reach
# the host: its own WINEPREFIX, HOME and XDG folders (Wine's recycle bin is the
# XDG trash and its shell folders link into HOME), no Z: drive, and the "null"
# graphics driver so windows can be created without a display.
#
#   wine-run.sh <exe> [args...]
#   wine-run.sh --builtin <program> [args...]
#
# The second form runs one of Wine's own programs (reg, regedit, cmd ...) in
# the same prefix, so a test can prepare or inspect what the exe will see; it
# needs MURVANE_WINE_ROOT, as there is no exe folder to find the prefix by.
#
# The prefix lives in MURVANE_WINE_ROOT, by default <exe folder>/../wine. It is
# made on first use (about ten seconds) and reused until someone deletes it;
# scripts/test.sh deletes it at the start of every test run. The executable's
# folder is reached through drive Y:, so the program sees an ordinary path.
set -eu
# Wine maps file names to Unix names through the locale; a bare system has
# the POSIX one, under which names outside ASCII are lost.
export LANG=C.UTF-8 LC_ALL=C.UTF-8

builtin=
if [ "${1:-}" = --builtin ]; then
  builtin=$2
  shift 2
  root=${MURVANE_WINE_ROOT:?wine-run.sh: --builtin needs MURVANE_WINE_ROOT}
else
  exe=$1
  shift
  exe_dir=$(cd "$(dirname "$exe")" && pwd)
  exe_name=$(basename "$exe")
  root=${MURVANE_WINE_ROOT:-$(dirname "$exe_dir")/wine}
fi
wine_dir=${MURVANE_WINE_DIR:-/usr/lib/wine}

mkdir -p "$root"
root=$(cd "$root" && pwd)

export WINEPREFIX="$root/prefix"
export HOME="$root/home"
export XDG_DATA_HOME="$root/xdg/data"
export XDG_CONFIG_HOME="$root/xdg/config"
export XDG_CACHE_HOME="$root/xdg/cache"
export XDG_RUNTIME_DIR="$root/xdg/runtime"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY

make_prefix() {
  mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  "$wine_dir/wine64" wineboot -i >/dev/null 2>&1 || true
  "$wine_dir/wineserver" -w
  "$wine_dir/wine64" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
  "$wine_dir/wineserver" -w
  grep -q '"Graphics"="null"' "$WINEPREFIX/user.reg" || {
    echo "wine-run.sh: could not set the null graphics driver" >&2
    exit 1
  }
  rm -f "$WINEPREFIX/dosdevices/z:"
  make_links
  touch "$root/ready"
}

# Host symlinks, which a program inside Wine cannot make: C:\links holds links
# that lead out of the prefix, to files (one of them read-only) and a folder
# in $root/outside that every test must leave as they are; under Wine a link
# to a file lists as a plain file. C:\links-up holds links to the folder
# Wine links Documents to and to a folder above it, for the protected-folder
# checks only: no test erases there.
make_links() {
  outside="$root/outside"
  links="$WINEPREFIX/drive_c/links"
  mkdir -p "$outside/folder" "$links/deep/sub"
  printf 'outside target\r\n' >"$outside/target.txt"
  printf 'second outside target\r\n' >"$outside/deep-target.txt"
  printf 'read-only outside target\r\n' >"$outside/readonly.txt"
  printf 'inside the linked folder\r\n' >"$outside/folder/inner.txt"
  chmod a-w "$outside/readonly.txt"
  ln -s "$outside/target.txt" "$links/file-link.txt"
  ln -s "$outside/readonly.txt" "$links/readonly-link.txt"
  ln -s "$outside/deep-target.txt" "$links/deep/sub/deep-link.txt"
  ln -s "$outside/folder" "$links/folder-link"
  # C:\links-twin holds links whose host paths end as a path on C: would:
  # into a host folder named "C:" and into another prefix's drive_c.
  twin="$WINEPREFIX/drive_c/links-twin"
  mkdir -p "$twin" "$outside/C:/links-twin" "$outside/other/drive_c/links-twin/folder"
  printf 'twin target\r\n' >"$outside/C:/links-twin/colon.txt"
  printf 'other prefix target\r\n' >"$outside/other/drive_c/links-twin/drive.txt"
  printf 'inside the other prefix\r\n' >"$outside/other/drive_c/links-twin/folder/inner.txt"
  ln -s "$outside/C:/links-twin/colon.txt" "$twin/colon.txt"
  ln -s "$outside/other/drive_c/links-twin/drive.txt" "$twin/drive.txt"
  ln -s "$outside/other/drive_c/links-twin/folder" "$twin/folder"
  mkdir -p "$WINEPREFIX/drive_c/links-up"
  ln -s "$HOME" "$WINEPREFIX/drive_c/links-up/home-link"
  ln -s "$root" "$WINEPREFIX/drive_c/links-up/root-link"
}

# One prefix, made once, even when several tests start at the same moment.
(
  flock 9
  [ -f "$root/ready" ] || make_prefix
  # Wine puts Z: back when it updates a prefix; it must never be there.
  rm -f "$WINEPREFIX/dosdevices/z:"
  # Tests sharing the prefix start their programs outside the lock: Y: is
  # replaced only when it leads elsewhere, and then by a rename, so it is
  # never missing while another program is being started from it.
  if [ -z "$builtin" ] && [ "$(readlink "$WINEPREFIX/dosdevices/y:" 2>/dev/null)" != "$exe_dir" ]; then
    ln -sfn "$exe_dir" "$root/.y-link"
    mv -Tf "$root/.y-link" "$WINEPREFIX/dosdevices/y:"
  fi
) 9>"$root/.lock"

if [ -n "$builtin" ]; then
  # C:\ as its working folder: without Z: the host's folder is not reachable.
  cd "$WINEPREFIX/drive_c"
  exec "$wine_dir/wine64" "$builtin" "$@"
fi

cd "$exe_dir"
exec "$wine_dir/wine64" "Y:\\$exe_name" "$@"
