#!/bin/sh
# scripts/run.sh's sandbox, without a display: the console program run in it
# through "run.sh --cli". A folder of this test stands in for the host's
# $HOME, with canary files and a canary in its trash; the sandbox has no
# drive but C:, no link below drive_c, a recycle bin of its own, and the
# program folder at %LOCALAPPDATA%\Programs\Murvane, whose settings survive a
# new installation. A pass with "Recycle Bin" and "Thumbs.db" selected
# empties the sandbox's bin and erases its thumbnail caches, and leaves every
# canary as it was.
#   run_sandbox.sh <murvane-cli.exe> <wine-run.sh> <scratch folder>
set -eu
# Wine maps file names to Unix names through the locale; a bare system has
# the POSIX one, under which names outside ASCII are lost.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
cli=$1 scratch=$3
top=$(cd "$(dirname "$0")/../.." && pwd)
bin=$(cd "$(dirname "$cli")" && pwd)
[ -f "$bin/murvane.exe" ] || { echo "SKIP: no murvane.exe beside $cli"; exit 0; }
rm -rf "$scratch"
mkdir -p "$scratch"
scratch=$(cd "$scratch" && pwd)
fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }

# The stand-in for the host's home, never the real one.
host=$scratch/host-home
export HOME="$host" XDG_DATA_HOME="$host/.local/share"
unset DISPLAY WINEPREFIX MURVANE_WINE_ROOT MURVANE_RUN_SECONDS
host_trash=$XDG_DATA_HOME/Trash
mkdir -p "$host/Documents" "$host/Desktop" "$host/Pictures" "$host_trash/files" "$host_trash/info"
canaries="Thumbs.db Documents/Thumbs.db Desktop/Thumbs.db Pictures/Thumbs.db canary.txt"
for canary in $canaries; do printf 'host file %s\n' "$canary" >"$host/$canary"; done
printf 'host trash\n' >"$host_trash/files/canary.txt"
printf '[Trash Info]\nPath=%s/canary.txt\nDeletionDate=2024-01-05T10:20:30\n' "$host" \
  >"$host_trash/info/canary.txt.trashinfo"
find "$host" -type f | LC_ALL=C sort | xargs md5sum >"$scratch/host-before.txt"

prefix=$XDG_DATA_HOME/murvane/prefix
cleanup() {
  status=$?
  WINEPREFIX="$prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$scratch"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# run.sh --cli VERB...: its exit code; output without CRs in out.txt, err.txt.
run_cli() {
  status=0
  MURVANE_RUN_BIN=$bin "$top/scripts/run.sh" --cli "$@" >"$scratch/out.raw" 2>"$scratch/err.txt" ||
    status=$?
  tr -d '\r' <"$scratch/out.raw" >"$scratch/out.txt"
  return "$status"
}
tab=$(printf '\t')

# The first run makes the sandbox. Nothing is selected yet: exit code 3
# comes through run.sh.
status=0
run_cli clean || status=$?
[ "$status" -eq 3 ] || fail "clean with nothing selected: exit $status: $(cat "$scratch/err.txt")"

# The sandbox.
[ -f "$prefix/system.reg" ] || fail "no prefix at $prefix"
drives=$(ls "$prefix/dosdevices" | grep -E '^[a-z]:+$' || true)
[ "$drives" = "c:" ] || fail "drives other than C: $drives"
links=$(find "$prefix/drive_c" -type l)
[ -z "$links" ] || fail "links below drive_c: $links"
profile=$(find "$prefix/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)
user=${profile##*/}
for folder in Documents Desktop Pictures Music Videos Downloads; do
  [ -d "$profile/$folder" ] && [ ! -L "$profile/$folder" ] || fail "$folder is not a real folder"
done
program=$profile/AppData/Local/Programs/Murvane
for file in murvane.exe murvane-cli.exe License.txt skins/frmmain.skn; do
  [ -f "$program/$file" ] || fail "$file not installed in $program"
done
# Wine's recycle bin is the XDG trash of its own data folder: the sandbox's.
bin_trash=$prefix/murvane-sandbox/data/Trash
mkdir -p "$bin_trash/files" "$bin_trash/info"
printf 'binned\n' >"$bin_trash/files/old-report.doc"
printf '[Trash Info]\nPath=/home/ann/old-report.doc\nDeletionDate=2024-01-05T10:20:30\n' \
  >"$bin_trash/info/old-report.doc.trashinfo"
# Thumbnail caches in the sandbox's profile.
mkdir -p "$profile/Documents/Holiday" "$profile/Pictures"
printf 'thumbs\n' >"$profile/Documents/Holiday/Thumbs.db"
printf 'thumbs\n' >"$profile/Pictures/Thumbs.db"

run_cli select windows.recycle WINDOWS.thumbs || fail "select: $(cat "$scratch/err.txt")"
run_cli preview || fail "preview: $(cat "$scratch/err.txt")"
grep -Fqx "  file: C:\\users\\$user\\Documents\\Holiday\\Thumbs.db (7 bytes)" "$scratch/out.txt" ||
  fail "preview does not list the profile's caches: $(cat "$scratch/out.txt")"
grep -q '^  file: [^C]' "$scratch/out.txt" && fail "preview lists a file off C: $(cat "$scratch/out.txt")"
tail -n 1 "$scratch/out.txt" | grep -Eqx 'Preview: would clean 0 registry entries and release [0-9.]+ MB' ||
  fail "preview's last line: $(cat "$scratch/out.txt")"

run_cli clean || fail "clean: $(cat "$scratch/err.txt")"
[ "$(head -n 2 "$scratch/out.txt")" = "Recycle Bin${tab}Done
Thumbs.db${tab}Done" ] || fail "clean: $(cat "$scratch/out.txt")"
[ ! -e "$profile/Documents/Holiday/Thumbs.db" ] && [ ! -e "$profile/Pictures/Thumbs.db" ] ||
  fail "the profile's thumbnail caches are still there"
[ -z "$(ls -A "$bin_trash/files")" ] || fail "the sandbox's recycle bin was not emptied"

# The host's files, its trash included, as they were.
find "$host" -path "$prefix" -prune -o -type f -print | LC_ALL=C sort | xargs md5sum \
  >"$scratch/host-after.txt"
cmp -s "$scratch/host-before.txt" "$scratch/host-after.txt" ||
  fail "host files changed: $(diff "$scratch/host-before.txt" "$scratch/host-after.txt")"

# Into a pipe: the console program's output alone (the build's and the
# sandbox's notes stay off it), with Unix line ends, and its exit code.
lines=$(MURVANE_RUN_BIN=$bin "$top/scripts/run.sh" --cli list 2>/dev/null | wc -l)
[ "$lines" -eq 140 ] || fail "run.sh --cli list | wc -l gave $lines lines, not 140"
MURVANE_RUN_BIN=$bin "$top/scripts/run.sh" --cli list 2>/dev/null | grep -q "$(printf '\r')" &&
  fail "CR line ends in a pipe"
tab_cut=$(MURVANE_RUN_BIN=$bin "$top/scripts/run.sh" --cli list 2>/dev/null | awk -F'\t' '$4 == "1"' | wc -l)
[ "$tab_cut" -eq 2 ] || fail "awk found $tab_cut selected tracks in the pipe, not 2"
status=0
MURVANE_RUN_BIN=$bin "$top/scripts/run.sh" --cli frobnicate >"$scratch/pipe-status.txt" 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "an unknown verb through run.sh's filter: exit $status, not 2"
[ -z "$(tr -d '\r' <"$scratch/out.raw" | cmp - "$scratch/out.raw" 2>&1)" ] ||
  fail "CR line ends in a file"

# A new installation keeps the user's settings and renews the program's own
# files.
printf 'changed\r\n' >"$program/License.txt"
run_cli list || fail "list: $(cat "$scratch/err.txt")"
[ "$(grep -c "${tab}1\$" "$scratch/out.txt")" -eq 2 ] || fail "the selection did not survive"
cmp -s "$program/License.txt" "$top/data/License.txt" || fail "License.txt not renewed"
echo "run sandbox: ok"
