#!/bin/sh
# murvane-cli.exe as a script sees it: help on stdout with exit code 0, the
# project's version, verbs in any letter case, select and unselect through
# list, an unknown track name (exit 2, nothing changed), and exit code 3 when
# nothing is selected.
#   verbs.sh <murvane-cli.exe> <wine-run.sh> <scratch folder>
set -eu
# Wine maps file names to Unix names through the locale; a bare system has
# the POSIX one, under which names outside ASCII are lost.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
cli=$1 wine_run=$2 scratch=$3
top=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$scratch"
mkdir -p "$scratch"
cp "$cli" "$scratch/murvane-cli.exe"
fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }

# murvane-cli ARGUMENTS: the exit code in $status, output without CRs in
# out.txt and err.txt.
run() {
  status=0
  "$wine_run" "$scratch/murvane-cli.exe" "$@" >"$scratch/out.raw" 2>"$scratch/err.raw" || status=$?
  tr -d '\r' <"$scratch/out.raw" >"$scratch/out.txt"
  tr -d '\r' <"$scratch/err.raw" >"$scratch/err.txt"
}

for form in --help '/?' HELP; do
  run "$form"
  [ "$status" -eq 0 ] || fail "$form: exit $status"
  [ ! -s "$scratch/err.txt" ] || fail "$form wrote to stderr: $(cat "$scratch/err.txt")"
  head -n 1 "$scratch/out.txt" | grep -q '^usage: murvane-cli VERB' || fail "$form: $(cat "$scratch/out.txt")"
  grep -q 'prisd\.dat' "$scratch/out.txt" || fail "$form does not name the settings file"
done
run clean --help
[ "$status" -eq 0 ] && head -n 1 "$scratch/out.txt" | grep -qx 'usage: murvane-cli clean \[--json\]' ||
  fail "clean --help: $status $(cat "$scratch/out.txt")"

version=$(sed -n 's/^project(Murvane VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
run --version
[ "$status" -eq 0 ] && [ "$(cat "$scratch/out.txt")" = "murvane-cli $version" ] ||
  fail "--version: $status $(cat "$scratch/out.txt")"

# Select and unselect, seen through list; verbs and names in any case.
run SELECT windows.RECYCLE 'FIREFOX.*'
[ "$status" -eq 0 ] || fail "select: exit $status $(cat "$scratch/err.txt")"
[ "$(wc -l <"$scratch/out.txt")" -eq 8 ] || fail "select printed: $(cat "$scratch/out.txt")"
run List
[ "$(grep -c '	1$' "$scratch/out.txt")" -eq 8 ] || fail "after select: $(grep '	1$' "$scratch/out.txt")"
grep -qx 'WINDOWS	recycle	Recycle Bin	1' "$scratch/out.txt" || fail "recycle not selected"
run unselect 'firefox.*'
[ "$status" -eq 0 ] || fail "unselect: exit $status"
run list
[ "$(grep '	1$' "$scratch/out.txt")" = 'WINDOWS	recycle	Recycle Bin	1' ] ||
  fail "after unselect: $(grep '	1$' "$scratch/out.txt")"

# An unknown name is named, exit code 2, and nothing changes.
cp "$scratch/prisd.dat" "$scratch/before.dat"
run select WINDOWS.temp WINDOWS.tmep
[ "$status" -eq 2 ] || fail "unknown name: exit $status"
grep -q '"WINDOWS.tmep"' "$scratch/err.txt" || fail "unknown name not named: $(cat "$scratch/err.txt")"
cmp -s "$scratch/prisd.dat" "$scratch/before.dat" || fail "an unknown name changed the settings"

# Nothing selected: exit code 3 from clean and from preview.
run unselect 'WINDOWS.*'
for verb in clean preview; do
  run "$verb"
  [ "$status" -eq 3 ] || fail "$verb with nothing selected: exit $status"
  grep -q 'no track is selected' "$scratch/err.txt" || fail "$verb: $(cat "$scratch/err.txt")"
done

# Usage errors: exit code 2, the usage on stderr only.
for arguments in "frobnicate" "list extra"; do
  # shellcheck disable=SC2086
  run $arguments
  [ "$status" -eq 2 ] || fail "$arguments: exit $status"
  [ ! -s "$scratch/out.txt" ] || fail "$arguments wrote to stdout"
  grep -q '^usage: murvane-cli' "$scratch/err.txt" || fail "$arguments: no usage on stderr"
done
echo "verbs: ok"
