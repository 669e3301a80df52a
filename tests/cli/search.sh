#!/bin/sh
# murvane-cli search, end to end: the result lines and the summary as the
# window shows them, --no-subfolders, --erase into the recycle bin and
# --erase --permanent, and the usage errors.
#   search.sh <murvane-cli.exe> <wine-run.sh> <scratch folder>
set -eu
# Wine maps file names to Unix names through the locale; a bare system has
# the POSIX one, under which names outside ASCII are lost.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
cli=$1 wine_run=$2 scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch"
cp "$cli" "$scratch/murvane-cli.exe"
fail() { echo "FAIL: $*" >&2; exit 1; }
run() { "$wine_run" "$scratch/murvane-cli.exe" search "$@"; }

# The scratch folder is the exe's folder, which the program sees as Y:\.
tree="$scratch/tree"
mkdir -p "$tree/sub"
printf '12345' >"$tree/a.tmp"
printf '1234567890' >"$tree/sub/b.TMP"
printf 'x' >"$tree/c.txt"
printf 'y' >"$tree/sub/Thumbs.db"

out=$(run 'Y:\tree' '*.tmp;thumbs.db' | tr -d '\r')
lines=$(printf '%s\n' "$out" | sed '$d' | sed '$d' | sort)
expected_start="Y:\\tree\\a.tmp   Size:5   LastModyfied:
Y:\\tree\\sub\\b.TMP   Size:10   LastModyfied:
Y:\\tree\\sub\\thumbs.db"
[ "$(printf '%s\n' "$lines" | sed 's/LastModyfied:.*/LastModyfied:/')" = "$expected_start" ] ||
  fail "lines: $out"
[ "$(printf '%s\n' "$out" | tail -n 2)" = "3  Files Found      .tmp - 2    thumbs.db - 1
Total size: 0.015kb" ] || fail "summary: $out"

out=$(run 'Y:\tree' '*.tmp' --no-subfolders | tr -d '\r')
[ "$(printf '%s\n' "$out" | head -n 1 | sed 's/LastModyfied:.*/LastModyfied:/')" = \
  "Y:\\tree\\a.tmp   Size:5   LastModyfied:" ] || fail "no subfolders: $out"
printf '%s\n' "$out" | grep -qx '1  Files Found      .tmp - 1' || fail "no subfolders summary: $out"

# --erase: into the recycle bin (the prefix's own trash), every listed file,
# also in a profile whose bin was never made.
rm -rf "${MURVANE_WINE_ROOT:-$(dirname "$scratch")/wine}/xdg/data/Trash"
run 'Y:\tree' '*.tmp' --erase >"$scratch/out.txt" || fail "erase exit code: $(cat "$scratch/out.txt")"
grep -q '^2 files moved to the recycle bin' "$scratch/out.txt" || fail "erase: $(cat "$scratch/out.txt")"
[ ! -e "$tree/a.tmp" ] && [ ! -e "$tree/sub/b.TMP" ] || fail "erase left a listed file"
[ -e "$tree/c.txt" ] && [ -e "$tree/sub/Thumbs.db" ] || fail "erase took an unlisted file"

run 'Y:\tree' 'Thumbs.db' --erase --permanent >"$scratch/out.txt" || fail "permanent exit code"
grep -q '^1 file deleted' "$scratch/out.txt" || fail "permanent: $(cat "$scratch/out.txt")"
[ ! -e "$tree/sub/Thumbs.db" ] && [ -e "$tree/c.txt" ] || fail "permanent erase"

# A listed file that stays (the Windows folder's own, which the protected-path
# rule keeps) makes exit code 1 and says why.
if run 'C:\windows' 'win.ini' --no-subfolders --erase --permanent >"$scratch/out.txt" 2>&1; then
  fail "a file left, exit code 0: $(cat "$scratch/out.txt")"
else
  code=$?
fi
[ "$code" -eq 1 ] || fail "a file left, exit code $code"
grep -q 'not erased (system folder): C:\\windows\\win.ini' "$scratch/out.txt" ||
  fail "no reason for the file left: $(cat "$scratch/out.txt")"

# Usage errors: exit code 2 and a message.
for args in "Y:\\missing *.tmp" "Y:\\tree" "Y:\\tree *.tmp --bogus" "Y:\\tree *.tmp --permanent"; do
  # shellcheck disable=SC2086
  if run $args >/dev/null 2>"$scratch/err.txt"; then fail "accepted: $args"; else code=$?; fi
  [ "$code" -eq 2 ] || fail "exit code $code for: $args"
  [ -s "$scratch/err.txt" ] || fail "no message for: $args"
done
run --help | tr -d '\r' | head -n 1 | grep -q '^usage: murvane-cli search FOLDER PATTERNS' ||
  fail "help"
echo "search: ok"
