#!/bin/sh
# Builds Murvane's two programs and runs Murvane under Wine in a sandbox.
#
#   scripts/run.sh [murvane.exe arguments]      the program (e.g. "min")
#   scripts/run.sh --cli VERB [ARGUMENTS]       murvane-cli in the same sandbox
#
# The build is build-run/: the two programs and their data files only, apart
# from the tests' build/. The sandbox is the Wine prefix
# $XDG_DATA_HOME/murvane/prefix (by default ~/.local/share/murvane/prefix),
# which cannot reach the host's files: no drive but C:, the profile's shell
# folders are real folders, and the recycle bin is the prefix's own (see
# scripts/wine-sandbox.sh). A cleaning pass there cleans that prefix only.
#
# The program folder is installed in the prefix at
# %LOCALAPPDATA%\Programs\Murvane. Every run copies the new programs and the
# installation's files there, but never over the user's data files (prisd.dat,
# cusd.dat, keepcook.dat, keepurl.dat, keepsite.dat, Ext.txt, plus-in\), so settings
# survive rebuilds and "rm -rf build-run".
#
# With a display (DISPLAY set) Murvane opens there. Without one it runs in a
# virtual display (Xvfb, Wine's own desktop window); once its main window is
# up, a screenshot is saved to build-run/screenshots/murvane.png. A screenshot
# that cannot be taken (no ImageMagick, no xwininfo) is a warning: Murvane
# keeps running.
#
# With --cli, only the console program's output is on stdout: the build's
# goes to build-run/build.log (shown on stderr when the build fails), and the
# script's own notes go to stderr. murvane-cli writes Windows line ends
# (CR LF); into a terminal they pass as they are, into a pipe or a file they
# become Unix ones (LF), so "run.sh --cli list | awk ..." works as on any
# Unix tool. MURVANE_CLI_CRLF=1 keeps CR LF there too.
#
# Variables:
#   MURVANE_RUN_SECONDS   stop Murvane after this many seconds (default: run
#                         until it ends or Ctrl+C)
#   MURVANE_XVFB_DISPLAY  the first display number tried for Xvfb (default 77)
#   MURVANE_RUN_BIN       a folder that holds murvane.exe, murvane-cli.exe and
#                         the data files already: no build (the tests use it)
#   MURVANE_CLI_CRLF      1: --cli keeps CR LF line ends in pipes and files
#   XDG_DATA_HOME         where the sandbox lives (default ~/.local/share)
#   DISPLAY               the X display to open on; unset: Xvfb
# WINEPREFIX is not read: the sandbox is never your own Wine prefix.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/wine-sandbox.sh"
use_utf8_locale

cli=""
if [ "${1:-}" = --cli ]; then
  cli=1
  shift
fi

build=$top/build-run
bin=${MURVANE_RUN_BIN:-}
if [ -z "$bin" ]; then
  # Nothing but the program's output on stdout: a script reads it.
  "$top/scripts/setup-debian.sh" >&2
  mkdir -p "$build"
  if [ -n "$cli" ]; then
    log=$build/build.log
    echo "Building murvane-cli (the output is in $log)..." >&2
    {
      cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMURVANE_TESTS=OFF &&
        cmake --build "$build" -j "$(nproc)" --target murvane murvane-cli murvane_data
    } >"$log" 2>&1 || {
      cat "$log" >&2
      echo "run.sh: the build failed" >&2
      exit 1
    }
  else
    cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMURVANE_TESTS=OFF >/dev/null
    cmake --build "$build" -j "$(nproc)" --target murvane murvane-cli murvane_data
  fi
  bin=$build/bin
fi
bin=$(cd "$bin" && pwd)
for exe in murvane.exe murvane-cli.exe; do
  [ -f "$bin/$exe" ] || { echo "run.sh: no $exe in $bin" >&2; exit 1; }
done

data_home=${XDG_DATA_HOME:-${HOME:?}/.local/share}
case $data_home in
  /*) ;;
  *) echo "run.sh: XDG_DATA_HOME must be an absolute path" >&2; exit 1 ;;
esac
sandbox_env "$data_home/murvane/prefix"
sandbox_prepare >&2

# The installation: the programs and every file of data/ as built; the user's
# data files only when there are none yet.
profile=$(sandbox_profile)
user=${profile##*/}
program="$profile/AppData/Local/Programs/Murvane"
win_program="C:\\users\\$user\\AppData\\Local\\Programs\\Murvane"
is_user_data() {
  case $(printf '%s' "$1" | tr '[:upper:]' '[:lower:]') in
    prisd.dat | cusd.dat | keepcook.dat | keepurl.dat | keepsite.dat | ext.txt | plus-in/*) return 0 ;;
  esac
  return 1
}
mkdir -p "$program"
cp "$bin/murvane.exe" "$bin/murvane-cli.exe" "$program/"
(cd "$top/data" && find . -type f) | sed 's|^\./||' | while read -r file; do
  if is_user_data "$file" && [ -e "$program/$file" ]; then continue; fi
  from="$bin/$file"
  [ -f "$from" ] || from="$top/data/$file"
  mkdir -p "$(dirname "$program/$file")"
  cp "$from" "$program/$file"
done
cd "$program"

if [ -n "$cli" ]; then
  # The console program's own exit code; its wineserver ends by itself, and
  # a Murvane window open in the sandbox stays open.
  if [ -t 1 ] || [ "${MURVANE_CLI_CRLF:-}" = 1 ]; then
    status=0
    "$wine" "$win_program\\murvane-cli.exe" "$@" || status=$?
    exit "$status"
  fi
  # Through a filter that ends lines the Unix way; the program's exit code
  # comes back on descriptor 4, past the pipe.
  exec 3>&1
  status=$({ {
    code=0
    "$wine" "$win_program\\murvane-cli.exe" "$@" 3>&- 4>&- || code=$?
    echo "$code" >&4
  } | sed 's/\r$//' >&3 3>&- 4>&-; } 4>&1)
  exit "${status:-1}"
fi

# What the screenshot needs besides Xvfb; without it Murvane runs all the
# same.
screenshot_tools_missing() {
  missing=""
  command -v xwininfo >/dev/null 2>&1 || missing="$missing xwininfo (x11-utils)"
  # Another program may be called convert or import; only ImageMagick's will
  # do (import takes the picture).
  convert -version 2>/dev/null | grep -q ImageMagick ||
    missing="$missing ImageMagick's convert (imagemagick)"
  import -version 2>/dev/null | grep -q ImageMagick ||
    missing="$missing ImageMagick's import (imagemagick)"
  printf '%s' "$missing"
}

xvfb_pid=""
program_pid=""
cleanup() {
  [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
  # This sandbox's wineserver only (WINEPREFIX is the sandbox); other Wine
  # programs keep running.
  "$wineserver" -k 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null 2>&1 || {
    echo "run.sh: no display and no Xvfb to make one: install xvfb, or set DISPLAY" >&2
    exit 1
  }
  start_xvfb 1280x800
  echo "No display: running in the virtual display $DISPLAY."
  # A bare X server has no window manager; Wine's own desktop window draws
  # the frames, captions and the notification area instead.
  "$wine" explorer /desktop=Murvane,1280x800 "$win_program\\murvane.exe" "$@" &
else
  "$wine" "$win_program\\murvane.exe" "$@" &
fi
program_pid=$!
printf "Program folder: %s (%s)\n" "$win_program" "$program"

# A picture of the virtual display once the main window is up. Whatever goes
# wrong here is a warning: the run and Murvane go on.
if [ -n "$xvfb_pid" ]; then
  shots=$build/screenshots
  missing=$(screenshot_tools_missing)
  if [ -n "$missing" ]; then
    echo "run.sh: warning: no screenshot; missing:$missing" >&2
  elif ! wait_for_window "Murvane V6.10" "${MURVANE_WINDOW_WAIT:-120}"; then
    echo "run.sh: warning: no screenshot; the main window did not appear within ${MURVANE_WINDOW_WAIT:-120} seconds" >&2
  else
    sleep 1  # the window paints its contents after it is mapped
    if mkdir -p "$shots" && (grab_screen murvane.exe "$shots/murvane.png") >&2; then
      echo "Screenshot of the virtual display: $shots/murvane.png"
    else
      echo "run.sh: warning: the screenshot failed; Murvane keeps running" >&2
    fi
  fi
fi

if [ -n "${MURVANE_RUN_SECONDS:-}" ]; then
  waited=0
  while [ "$waited" -lt "$MURVANE_RUN_SECONDS" ] && kill -0 "$program_pid" 2>/dev/null; do
    sleep 1
    waited=$((waited + 1))
  done
  if kill -0 "$program_pid" 2>/dev/null; then
    echo "Murvane ran for $MURVANE_RUN_SECONDS seconds; stopping it."
    exit 0
  fi
  status=0
  wait "$program_pid" || status=$?
  echo "run.sh: Murvane ended by itself (exit code $status) before $MURVANE_RUN_SECONDS seconds" >&2
  exit "$status"
fi
if [ -n "$xvfb_pid" ]; then
  echo "Murvane is running in the virtual display $DISPLAY; press Ctrl+C to stop it."
fi
wait "$program_pid" || true
