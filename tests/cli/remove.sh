#!/bin/sh
# murvane-cli remove, the uninstaller's step, on a program folder full of
# links to places outside it (host symlinks, which Wine shows as plain files
# and as folder links leading to \\?\unix\...): every link stays with
# everything behind it, every real entry goes, folders left empty go, and
# names that could leave the folder are refused before anything is removed.
#   remove.sh <murvane-cli.exe> <wine-run.sh> <scratch folder>
set -eu
export LANG=C.UTF-8 LC_ALL=C.UTF-8
cli=$1 wine_run=$2 scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch/outside"
scratch=$(cd "$scratch" && pwd)
outside=$scratch/outside
fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }
root=${MURVANE_WINE_ROOT:-$(dirname "$scratch")/wine}
export MURVANE_WINE_ROOT="$root"
"$wine_run" --builtin cmd /c exit 0 >/dev/null 2>&1 || true  # the prefix, made when missing
# The program folder as an installation has it, on drive C: (wine-run.sh
# would start the program from the root of a drive of its own).
program=$root/prefix/drive_c/remove-test
rm -rf "$program"
mkdir -p "$program"
cp "$cli" "$program/murvane-cli.exe"
trap 'rm -rf "$program"' EXIT
run() {
  status=0
  "$wine_run" --builtin 'C:\remove-test\murvane-cli.exe' "$@" >"$scratch/out.raw" 2>"$scratch/err.raw" ||
    status=$?
  tr -d '\r' <"$scratch/out.raw" >"$scratch/out.txt"
}
snapshot() { (cd "$outside" && find . | LC_ALL=C sort && find . -type f | LC_ALL=C sort | xargs md5sum); }

mkdir -p "$outside/plugins" "$outside/folder" "$outside/skins" "$outside/empty"
printf 'theirs\r\n' >"$outside/plugins/Other.ppe"
printf 'theirs\r\n' >"$outside/folder/inner.txt"
printf 'theirs\r\n' >"$outside/file.ppe"
printf '[Options]\r\n' >"$outside/prisd.dat"
printf 'theirs\r\n' >"$outside/skins/frmmain.skn"
snapshot >"$scratch/before.txt"

# Names that could reach outside the folder: refused, nothing removed.
printf 'own\r\n' >"$program/Ext.txt"
for name in '..\outside\file.ppe' 'C:\links' '\Ext.txt' 'plus-in\..\Ext.txt' '*.txt' 'Ext.txt:stream' ''; do
  run remove Ext.txt "$name"
  [ "$status" -eq 2 ] || fail "remove '$name': exit $status, not 2"
  [ -f "$program/Ext.txt" ] || fail "remove '$name' removed Ext.txt"
done

# The program folder: real files and folders, and links of every kind.
ln -s "$outside/prisd.dat" "$program/prisd.dat"
mkdir -p "$program/plus-in/nested" "$program/Sounds" "$program/deep/er"
printf 'own\r\n' >"$program/plus-in/Quillnote.ppe"
printf 'own\r\n' >"$program/plus-in/nested/own.txt"
ln -s "$outside/file.ppe" "$program/plus-in/Linked.ppe"
ln -s "$outside/folder" "$program/plus-in/folder-link"
ln -s "$outside/empty" "$program/plus-in/nested/empty-link"
ln -s "$outside/skins" "$program/skins"
printf 'own\r\n' >"$program/Sounds/Message.wav"
printf 'own\r\n' >"$program/deep/er/file.txt"
ln -s "$outside/plugins" "$program/plugins-link"

run remove prisd.dat Ext.txt skins\\frmmain.skn Sounds/Message.wav deep\\er\\file.txt plus-in \
  plugins-link missing.dat missing\\file.txt
[ "$status" -eq 1 ] || fail "remove: exit $status with links left: $(cat "$scratch/out.txt")"
expected="left: prisd.dat (a link)
removed: Ext.txt
left: skins\\frmmain.skn (reached through the link skins)
removed: Sounds/Message.wav
removed: deep\\er\\file.txt
left: plus-in (it keeps links, or files that could not be removed)
left: plugins-link (a link)"
[ "$(cat "$scratch/out.txt")" = "$expected" ] || fail "remove printed: $(cat "$scratch/out.txt")"
snapshot >"$scratch/after.txt"
cmp -s "$scratch/before.txt" "$scratch/after.txt" ||
  fail "files behind links changed: $(diff "$scratch/before.txt" "$scratch/after.txt")"
for link in prisd.dat skins plugins-link plus-in/Linked.ppe plus-in/folder-link plus-in/nested/empty-link; do
  [ -L "$program/$link" ] || fail "the link $link is gone"
done
for gone in Ext.txt Sounds deep plus-in/Quillnote.ppe plus-in/nested/own.txt; do
  [ ! -e "$program/$gone" ] || fail "$gone stayed"
done

# Once the links are gone, what is left goes too.
rm "$program/plus-in/Linked.ppe" "$program/plus-in/folder-link" "$program/plus-in/nested/empty-link"
run remove plus-in
[ "$status" -eq 0 ] && [ "$(cat "$scratch/out.txt")" = "removed: plus-in" ] ||
  fail "remove plus-in: exit $status: $(cat "$scratch/out.txt")"
[ ! -e "$program/plus-in" ] || fail "plus-in stayed"
echo "remove: ok"
