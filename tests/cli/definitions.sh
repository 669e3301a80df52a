#!/bin/sh
# murvane-cli and cleaning definitions: list and list --all after the tracks,
# select and unselect Apps.<name> and Apps.*, preview naming items and
# refusals, clean erasing exactly what preview named; apps\*.ini wins over
# winapp2.ini for a name both define.
#   definitions.sh <murvane-cli.exe> <wine-run.sh> <scratch folder>
set -eu
export LANG=C.UTF-8 LC_ALL=C.UTF-8
cli=$1
run=$2
scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch/apps" "$scratch/target/sub"
cp "$cli" "$scratch/murvane-cli.exe"
fail() { echo "FAIL: $*"; exit 1; }

# The wrapper starts the program as Y:\murvane-cli.exe: its folder is Y:.
printf 'one' >"$scratch/target/a.tmp"
printf 'three' >"$scratch/target/sub/c.tmp"
printf 'kept' >"$scratch/target/b.txt"
printf '[Name With Blanks *]\r\nLangSecRef=3021\r\nFileKey1=Y:\\target|*.tmp|RECURSE\r\nFileKey2=%%WinDir%%|*.*|RECURSE\r\n' >"$scratch/apps/murvane.ini"
printf '[name with blanks *]\r\nFileKey1=Y:\\target|*.*|RECURSE\r\n[Always *]\r\nSection=Tools\r\n[Absent *]\r\nDetect=HKCU\\Software\\NoSuchVendorAtAll\r\nFileKey1=Y:\\target|*.txt\r\n' >"$scratch/winapp2.ini"

"$run" "$scratch/murvane-cli.exe" list | tr -d '\r' >"$scratch/out.txt"
[ "$(wc -l <"$scratch/out.txt")" -eq 142 ] || fail "140 tracks and 2 detected entries: $(tail -3 "$scratch/out.txt")"
tail -2 "$scratch/out.txt" | head -1 | grep -qx 'Apps	Name With Blanks	Name With Blanks	0' || fail "apps\\ first"
tail -1 "$scratch/out.txt" | grep -qx 'Apps	Always	Always	0' || fail "entry without detection"
"$run" "$scratch/murvane-cli.exe" list --all | tr -d '\r' >"$scratch/all.txt"
[ "$(wc -l <"$scratch/all.txt")" -eq 143 ] || fail "list --all adds the undetected one"
tail -1 "$scratch/all.txt" | grep -qx 'Apps	Absent	Absent	0' || fail "undetected last"

"$run" "$scratch/murvane-cli.exe" select "apps.name with blanks" | tr -d '\r' >"$scratch/sel.txt"
grep -qx 'Apps	Name With Blanks	Name With Blanks	1' "$scratch/sel.txt" || fail "select prints the line"
tr -d '\r' <"$scratch/prisd.dat" | grep -qx 'Name With Blanks=1' || fail "[Apps] written"

status=0
"$run" "$scratch/murvane-cli.exe" select Apps.Nowhere WINDOWS.recycle >/dev/null 2>"$scratch/err.txt" || status=$?
[ "$status" -eq 2 ] || fail "unknown definition exits 2, got $status"
grep -q 'no definition is called "Apps.Nowhere"' "$scratch/err.txt" || fail "names the unknown definition"
tr -d '\r' <"$scratch/prisd.dat" | grep -q 'recycle' && fail "nothing changed on an unknown name"

"$run" "$scratch/murvane-cli.exe" preview | tr -d '\r' >"$scratch/preview.txt"
grep -qx 'Name With Blanks' "$scratch/preview.txt" || fail "preview caption"
grep -qx '  file: Y:\\target\\a.tmp (3 bytes)' "$scratch/preview.txt" || fail "preview a.tmp: $(cat "$scratch/preview.txt")"
grep -qx '  file: Y:\\target\\sub\\c.tmp (5 bytes)' "$scratch/preview.txt" || fail "preview c.tmp"
grep -qx '  refused: %WinDir%|\*.\*|RECURSE (Windows folder)' "$scratch/preview.txt" || fail "refusal named"
grep -q 'b.txt' "$scratch/preview.txt" && fail "b.txt is not a target"
[ -f "$scratch/target/a.tmp" ] || fail "preview erased"

"$run" "$scratch/murvane-cli.exe" clean | tr -d '\r' >"$scratch/clean.txt"
grep -qx 'Name With Blanks	Done' "$scratch/clean.txt" || fail "status row"
[ ! -e "$scratch/target/a.tmp" ] && [ ! -e "$scratch/target/sub/c.tmp" ] || fail "clean erased the targets"
[ "$(cat "$scratch/target/b.txt")" = kept ] || fail "b.txt kept"
[ -d "$scratch/target/sub" ] || fail "RECURSE keeps folders"

"$run" "$scratch/murvane-cli.exe" select 'Apps.*' | tr -d '\r' >"$scratch/all-sel.txt"
[ "$(wc -l <"$scratch/all-sel.txt")" -eq 2 ] || fail "Apps.* selects the detected entries"
"$run" "$scratch/murvane-cli.exe" unselect 'APPS.*' >/dev/null
tr -d '\r' <"$scratch/prisd.dat" | grep -qx 'Name With Blanks=0' || fail "unselect writes 0"
tr -d '\r' <"$scratch/prisd.dat" | grep -qx 'Always=0' || fail "unselect writes 0 to every one"

# DatabaseKey and links: a database that is a link to a file elsewhere is
# neither opened nor deleted through it, with sites to keep or without; a
# profile folder that is a link is not entered.
mkdir -p "$scratch/outside/profile" "$scratch/fox/p1"
printf 'SQLite format 3\000 not the real thing' >"$scratch/outside/places.sqlite"
printf 'SQLite format 3\000 cookies elsewhere' >"$scratch/outside/cookies.sqlite"
printf 'SQLite format 3\000 behind a folder link' >"$scratch/outside/profile/places.sqlite"
ln -s "$scratch/outside/places.sqlite" "$scratch/fox/p1/places.sqlite"
ln -s "$scratch/outside/cookies.sqlite" "$scratch/fox/p1/cookies.sqlite"
ln -s "$scratch/outside/profile" "$scratch/fox/p2"
(cd "$scratch/outside" && find . -type f -exec cksum {} + | sort) >"$scratch/outside-before.txt"
printf '[Fox Links *]\r\nDatabaseKey1=Y:\\fox\\*|places.sqlite|FIREFOX_HISTORY\r\nDatabaseKey2=Y:\\fox\\*|cookies.sqlite|COOKIES\r\n' \
  >"$scratch/apps/links.ini"
"$run" "$scratch/murvane-cli.exe" select "Apps.Fox Links" >/dev/null || fail "select Fox Links"
for keep in '.example.com' ''; do
  printf '%s\r\n' "$keep" >"$scratch/keepsite.dat"
  "$run" "$scratch/murvane-cli.exe" preview | tr -d '\r' >"$scratch/preview.txt"
  grep -qx '  action: left as it is: Y:\\fox\\p1\\places.sqlite: it is a link to another file' \
    "$scratch/preview.txt" || fail "keep '$keep': the linked places.sqlite: $(cat "$scratch/preview.txt")"
  grep -q 'p2' "$scratch/preview.txt" && fail "keep '$keep': the folder link was entered"
  "$run" "$scratch/murvane-cli.exe" clean | tr -d '\r' >"$scratch/clean.txt"
  grep -q '^Fox Links	Not cleaned: Y:\\fox\\p1\\places.sqlite: it is a link to another file' \
    "$scratch/clean.txt" || fail "keep '$keep': status row: $(cat "$scratch/clean.txt")"
  [ -L "$scratch/fox/p1/places.sqlite" ] && [ -L "$scratch/fox/p2" ] || fail "keep '$keep': a link is gone"
  (cd "$scratch/outside" && find . -type f -exec cksum {} + | sort) >"$scratch/outside-after.txt"
  cmp -s "$scratch/outside-before.txt" "$scratch/outside-after.txt" ||
    fail "keep '$keep': files behind links changed"
done
echo "cli definitions: ok"
