#!/bin/sh
# Cleaning when the session ends, end to end: with "Windows Shutdown" set and
# Murvane running, the end of the session that Wine sends (wineboot
# --end-session, as at log off, and with --shutdown) runs one pass, with no
# message box, before the session ends; with the option off, nothing runs. Checked by the trace file among
# the custom items and the statistics the pass writes (a second pass would
# write a size of 0).
#
# wineboot finds programs through their windows, and under the "null" driver
# every process has a desktop of its own; so this test runs in a prefix of
# its own switched to the x11 driver on a private Xvfb.
#   session_end.sh <murvane.exe> <wine-run.sh> <scratch folder> <data folder>
set -eu
export LANG=C.UTF-8 LC_ALL=C.UTF-8
exe=$1 wine_run=$2 scratch=$3 data=$4
top=$(cd "$(dirname "$0")/../.." && pwd)
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
fail() { echo "FAIL: $*" >&2; exit 1; }

root=$scratch/wine
[ ! -d "$root/prefix" ] || WINEPREFIX="$root/prefix" "$wineserver" -k 2>/dev/null || true
rm -rf "$scratch"
mkdir -p "$scratch"
scratch=$(cd "$scratch" && pwd)
root=$scratch/wine

# A prefix of this test's own, made as every test prefix is (no Z:), then
# switched to the x11 driver while no program runs in it.
export MURVANE_WINE_ROOT="$root"
"$wine_run" --builtin reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d x11 /f >/dev/null
export WINEPREFIX="$root/prefix" HOME="$root/home" XDG_DATA_HOME="$root/xdg/data" \
  XDG_CONFIG_HOME="$root/xdg/config" XDG_CACHE_HOME="$root/xdg/cache" \
  XDG_RUNTIME_DIR="$root/xdg/runtime" WINEDEBUG=-all \
  WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
"$wineserver" -w
rm -f "$WINEPREFIX/dosdevices/z:" "$WINEPREFIX/dosdevices/y:"

program=$WINEPREFIX/drive_c/Murvane
mkdir -p "$program"
cp "$exe" "$program/murvane.exe"
cp -r "$data/Sounds" "$data/skins" "$program/"

. "$top/scripts/wine-sandbox.sh"
xvfb_pid=""
app_pid=""
finish() {
  "$wineserver" -k 2>/dev/null || true
  [ -z "$app_pid" ] || wait "$app_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
}
trap finish EXIT
trap 'exit 1' INT TERM HUP
start_xvfb 1024x768

# One session: Murvane started with <flag> as WindowsShutdown, then the
# session's end (wineboot with <options>); prints the settings file afterwards.
session() {  # flag options...
  mkdir -p "$program/traces"
  printf 'visited somewhere\r\n' >"$program/traces/trace.txt"
  printf 'stays\r\n' >"$program/traces/keep.txt"
  printf 'C:\\Murvane\\traces\\trace.txt\tFile\r\n' >"$program/cusd.dat"
  printf '[Custom]\r\nCustom=1\r\n[Options]\r\nWindowsShutdown=%s\r\nlastclean=before\r\nregnum=77\r\nfilesize=77\r\n' \
    "$1" >"$program/prisd.dat"
  shift
  cd "$WINEPREFIX/drive_c"
  "$wine" 'C:\Murvane\murvane.exe' >/dev/null 2>&1 &
  app_pid=$!
  wait_for_window "Murvane V6.10" 60 || fail "the main window did not show within a minute"
  timeout 120 "$wine" wineboot "$@" >/dev/null 2>&1 ||
    fail "wineboot $* failed or took more than two minutes"
  if xwininfo -root -tree 2>/dev/null | grep -q '"Task Complete"'; then
    fail "a message box showed at the end of the session"
  fi
  "$wineserver" -k 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  "$wineserver" -w
  tr -d '\r' <"$program/prisd.dat"
}

for how in "--end-session" "--end-session --shutdown"; do
  # shellcheck disable=SC2086 # two words for wineboot
  on=$(session 1 $how)
  [ ! -e "$program/traces/trace.txt" ] || fail "$how: the trace file is still there"
  [ -e "$program/traces/keep.txt" ] || fail "$how: the file beside the trace was erased"
  printf '%s\n' "$on" | grep -q '^lastclean=' && ! printf '%s\n' "$on" | grep -qx 'lastclean=before' ||
    fail "$how: no pass ran: $on"
  printf '%s\n' "$on" | grep -qx 'filesize=19' || fail "$how: not one pass: $on"
done

off=$(session 0 --end-session --shutdown)
[ -e "$program/traces/trace.txt" ] || fail "WindowsShutdown=0: the trace file was erased"
printf '%s\n' "$off" | grep -qx 'lastclean=before' || fail "WindowsShutdown=0: a pass ran: $off"
echo "session_end: ok"
