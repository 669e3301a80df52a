#!/bin/sh
# murvane.exe min, end to end, as Windows starts it at logon: with "Windows
# Startup" set and a trace file among the custom items, the program comes up
# hidden, cleans at once without a click, erases that file and nothing beside
# it, and writes the statistics. The program stays in the notification area
# afterwards, so the test ends it once the statistics are there.
#   startup_min.sh <murvane.exe> <wine-run.sh> <scratch folder> <data folder>
set -eu
# Wine maps file names to Unix names through the locale; a bare system has
# the POSIX one, under which names outside ASCII are lost.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
exe=$1 wine_run=$2 scratch=$3 data=$4
rm -rf "$scratch"
mkdir -p "$scratch/traces"
cp "$exe" "$scratch/murvane.exe"
cp -r "$data/Sounds" "$scratch/"
fail() { echo "FAIL: $*" >&2; exit 1; }

printf 'visited somewhere\r\n' >"$scratch/traces/trace.txt"
printf 'stays\r\n' >"$scratch/traces/keep.txt"
# The program folder is drive Y: inside the test prefix.
printf 'Y:\\traces\\trace.txt\tFile\r\n' >"$scratch/cusd.dat"
printf '[Custom]\r\nCustom=1\r\n[Options]\r\nWindowsStartup=1\r\nlastclean=before\r\nregnum=77\r\nfilesize=77\r\n' \
  >"$scratch/prisd.dat"

"$wine_run" "$scratch/murvane.exe" min >"$scratch/out.txt" 2>&1 &
pid=$!
stop() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
trap stop EXIT INT TERM

# The start window shows for two seconds, then the pass runs; a minute is
# plenty even on a loaded machine.
written=
for _ in $(seq 1 600); do
  if tr -d '\r' <"$scratch/prisd.dat" | grep -q '^lastclean=' &&
    ! tr -d '\r' <"$scratch/prisd.dat" | grep -qx 'lastclean=before'; then
    written=1
    break
  fi
  kill -0 "$pid" 2>/dev/null || fail "the program ended before writing its statistics"
  sleep 0.1
done
[ -n "$written" ] || fail "no pass within a minute: $(tr -d '\r' <"$scratch/prisd.dat")"
# The report's notification comes after the statistics; give it a moment.
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended after its pass; it should stay in the tray"
stop
trap - EXIT INT TERM

[ ! -e "$scratch/traces/trace.txt" ] || fail "the trace file is still there"
[ -e "$scratch/traces/keep.txt" ] || fail "the file beside the trace was erased"
settings=$(tr -d '\r' <"$scratch/prisd.dat")
printf '%s\n' "$settings" | grep -qx 'regnum=0' || fail "regnum: $settings"
printf '%s\n' "$settings" | grep -qx 'filesize=19' || fail "filesize (the trace's 19 bytes): $settings"
echo "startup_min: ok"
