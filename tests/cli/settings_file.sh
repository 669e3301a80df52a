#!/bin/sh
# The settings file is never cut and never loses a writer's change, on a
# large prisd.dat (3 MB, as years of plug-in keys make it):
#   - murvane-cli select/unselect killed at random moments, again and again:
#     after every kill prisd.dat is the old file or the new one, byte for
#     byte, never a part or an empty file;
#   - two murvane-cli processes that select two tracks at the same moment:
#     both flags are in the file afterwards (neither rewrite drops the other's
#     key);
#   - a write through the verbs leaves nothing beside the file.
#   settings_file.sh <murvane-cli.exe> <wine-run.sh> <scratch folder>
set -eu
export LANG=C.UTF-8 LC_ALL=C.UTF-8
cli=$1 wine_run=$2 scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch"
scratch=$(cd "$scratch" && pwd)
cp "$cli" "$scratch/murvane-cli.exe"
fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }
settings=$scratch/prisd.dat
run() { "$wine_run" "$scratch/murvane-cli.exe" "$@" >/dev/null 2>&1; }

# Two tracks first, then about 3 MB of keys the profile functions must carry
# through every rewrite.
{
  printf '[WINDOWS]\r\ntemp=0\r\nrecycle=0\r\n[Filler]\r\n'
  awk 'BEGIN { for (i = 0; i < 58000; i++) printf "key%06d=%s\r\n", i, "0123456789abcdefghijklmnopqrstuvwxyzABCD" }'
} >"$settings"
[ "$(wc -c <"$settings")" -gt 3000000 ] || fail "the settings file is smaller than 3 MB"

# The file as the verbs write it, in both states of WINDOWS.temp.
run select WINDOWS.temp || fail "select"
cp "$settings" "$scratch/selected.dat"
run unselect WINDOWS.temp || fail "unselect"
cp "$settings" "$scratch/unselected.dat"
tr -d '\r' <"$scratch/selected.dat" | grep -qx 'temp=1' || fail "select did not write temp=1"
tr -d '\r' <"$scratch/unselected.dat" | grep -qx 'temp=0' || fail "unselect did not write temp=0"
[ "$(grep -c '^key' "$scratch/unselected.dat")" -eq 58000 ] || fail "a rewrite lost keys"
[ ! -e "$settings.new" ] || fail "a finished write left $settings.new"

# How long one write takes, so the kills land before, inside and after it.
begin=$(date +%s%N)
run select WINDOWS.temp
span_ms=$(( ($(date +%s%N) - begin) / 1000000 ))
[ "$span_ms" -gt 0 ] || span_ms=1000

kills=${MURVANE_KILLS:-30}
verb=unselect
i=0
while [ "$i" -lt "$kills" ]; do
  i=$((i + 1))
  delay_ms=$(awk -v seed="$i$$" -v span="$span_ms" 'BEGIN { srand(seed); printf "%d", rand() * span }')
  "$wine_run" "$scratch/murvane-cli.exe" "$verb" WINDOWS.temp >/dev/null 2>&1 &
  pid=$!
  sleep "$(awk -v ms="$delay_ms" 'BEGIN { printf "%.3f", ms / 1000 }')"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if ! cmp -s "$settings" "$scratch/selected.dat" && ! cmp -s "$settings" "$scratch/unselected.dat"; then
    cp "$settings" "$scratch/cut.dat"
    fail "kill $i ($verb after $delay_ms of $span_ms ms) left neither file: $(wc -c <"$settings") bytes, kept in cut.dat"
  fi
  if [ "$verb" = unselect ]; then verb=select; else verb=unselect; fi
done

# Two writers at once, each changing a key of its own.
for round in 1 2 3; do
  run unselect WINDOWS.temp WINDOWS.recycle || fail "unselect before round $round"
  "$wine_run" "$scratch/murvane-cli.exe" select WINDOWS.temp >/dev/null 2>&1 &
  first=$!
  "$wine_run" "$scratch/murvane-cli.exe" select WINDOWS.recycle >/dev/null 2>&1 &
  second=$!
  wait "$first" || fail "round $round: select WINDOWS.temp ended with $?"
  wait "$second" || fail "round $round: select WINDOWS.recycle ended with $?"
  flags=$(tr -d '\r' <"$settings" | grep -E '^(temp|recycle)=' | LC_ALL=C sort | tr '\n' ' ')
  [ "$flags" = "recycle=1 temp=1 " ] || fail "round $round: a writer lost the other's key: $flags"
done
[ ! -e "$settings.new" ] || fail "finished writes left $settings.new"
[ "$(grep -c '^key' "$settings")" -eq 58000 ] || fail "the rewrites lost keys"
echo "settings_file: ok ($kills kills, writes of about $span_ms ms)"
