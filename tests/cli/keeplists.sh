#!/bin/sh
# murvane-cli and the keep lists, end to end: preview lists Internet
# Explorer's clearing commands as actions (skipped under Wine, which lacks
# them) and every cookie file it would delete, but no kept one; clean spares
# the kept cookie and writes the kept typed addresses back as url1, url2 ...
# (no window is involved). Keep lists saved with a UTF-8 byte-order mark or as
# UTF-16 (little- or big-endian, with the mark) work the same; one that cannot
# be decoded keeps every cookie and leaves the typed addresses alone.
#   keeplists.sh <murvane-cli.exe> <wine-run.sh> <scratch folder>
set -eu
# Wine maps file names to Unix names through the locale; a bare system has
# the POSIX one, under which names outside ASCII are lost.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
cli=$1 wine_run=$2 scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch"
cp "$cli" "$scratch/murvane-cli.exe"
fail() { echo "FAIL: $*" >&2; exit 1; }
root=${MURVANE_WINE_ROOT:-$(dirname "$scratch")/wine}
export MURVANE_WINE_ROOT="$root"
# The prefix must exist before the builtin programs can run in it.
"$wine_run" "$scratch/murvane-cli.exe" list >/dev/null

user=$(ls "$root/prefix/drive_c/users" | grep -vx Public | head -n 1)
shell_folders='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders'
cookies_value=$("$wine_run" --builtin reg query "$shell_folders" /v Cookies | tr -d '\r' |
  sed -n 's/^ *Cookies *REG_EXPAND_SZ *//p')
case $cookies_value in
  %USERPROFILE%\\*) ;;
  *) fail "unexpected Cookies folder: $cookies_value" ;;
esac
cookies_win="C:\\users\\$user\\${cookies_value#%USERPROFILE%\\}"
cookies_unix="$root/prefix/drive_c/users/$user/$(printf '%s' "${cookies_value#%USERPROFILE%\\}" | tr '\\' /)"
mkdir -p "$cookies_unix/Low"
printf 'kept\n' >"$cookies_unix/ann@kept.example[1].txt"
printf 'gone cookie\n' >"$cookies_unix/ann@gone.example[1].txt"
printf 'deep\n' >"$cookies_unix/Low/ann@deep.example[1].txt"
printf '%s\r\n' "$cookies_win\\ann@kept.example[1].txt" >"$scratch/keepcook.dat"

typed='HKCU\Software\Microsoft\Internet Explorer\TypedURLs'
"$wine_run" --builtin reg delete "$typed" /f >/dev/null 2>&1 || true
"$wine_run" --builtin reg add "$typed" /v url1 /d http://secret.example/ /f >/dev/null
"$wine_run" --builtin reg add "$typed" /v url2 /d http://kept.example/ /f >/dev/null
printf 'http://kept.example/  \r\nhttp://also.example/\r\n' >"$scratch/keepurl.dat"

printf '[EXPLORER]\r\nlocation=1\r\nhistory=1\r\ncookies=1\r\n' >"$scratch/prisd.dat"
out=$("$wine_run" "$scratch/murvane-cli.exe" preview | tr -d '\r')
printf '%s\n' "$out" | grep -Fqx '  action: Skip RunDll32.exe InetCpl.cpl,ClearMyTracksByProcess 1: this system has no Internet Explorer clearing commands' ||
  fail "history command not listed: $out"
printf '%s\n' "$out" | grep -Fqx "  file: $cookies_win\\ann@gone.example[1].txt (12 bytes)" ||
  fail "cookie not listed: $out"
printf '%s\n' "$out" | grep -Fq 'kept.example[1].txt' && fail "kept cookie listed: $out"
printf '%s\n' "$out" | grep -Fq 'deep.example' && fail "cookie of a subfolder listed: $out"
[ -f "$cookies_unix/ann@gone.example[1].txt" ] || fail "preview deleted a cookie"

out=$("$wine_run" "$scratch/murvane-cli.exe" clean | tr -d '\r')
[ "$(printf '%s\n' "$out" | head -n 3)" = "IE Location Bar History	Done
IE Internet History Files	Done
IE Cookies	Done" ] || fail "clean: $out"
[ -f "$cookies_unix/ann@kept.example[1].txt" ] || fail "the kept cookie is gone"
[ -f "$cookies_unix/ann@gone.example[1].txt" ] && fail "the pass left a cookie"
[ -f "$cookies_unix/Low/ann@deep.example[1].txt" ] || fail "the pass entered a subfolder"
values=$("$wine_run" --builtin reg query "$typed" | tr -d '\r' | grep REG_SZ | sed 's/^ *//;s/  */ /g')
[ "$values" = "url1 REG_SZ http://kept.example/
url2 REG_SZ http://also.example/" ] || fail "typed addresses: $values"

"$wine_run" --builtin reg delete "$typed" /f >/dev/null 2>&1 || true
rm -rf "$cookies_unix/Low" "$cookies_unix/ann@kept.example[1].txt"
# The same lists as an editor saves them in other encodings.
encode() {
  case $1 in
    utf-8) printf '\357\273\277' && cat ;;
    utf-16le) printf '\377\376' && iconv -f UTF-8 -t UTF-16LE ;;
    utf-16be) printf '\376\377' && iconv -f UTF-8 -t UTF-16BE ;;
    broken) printf '\377\376' && iconv -f UTF-8 -t UTF-16LE && printf 'x' ;;  # odd length
  esac
}
for encoding in utf-8 utf-16le utf-16be broken; do
  printf 'kept\n' >"$cookies_unix/ann@kept.example[1].txt"
  printf 'gone cookie\n' >"$cookies_unix/ann@gone.example[1].txt"
  printf '%s\r\n' "$cookies_win\\ann@kept.example[1].txt" | encode "$encoding" >"$scratch/keepcook.dat"
  printf 'http://kept.example/\r\n' | encode "$encoding" >"$scratch/keepurl.dat"
  "$wine_run" --builtin reg add "$typed" /v url1 /d http://secret.example/ /f >/dev/null
  "$wine_run" --builtin reg add "$typed" /v url2 /d http://kept.example/ /f >/dev/null
  "$wine_run" "$scratch/murvane-cli.exe" clean >/dev/null
  values=$("$wine_run" --builtin reg query "$typed" | tr -d '\r' | grep REG_SZ | sed 's/^ *//;s/  */ /g')
  [ -f "$cookies_unix/ann@kept.example[1].txt" ] || fail "$encoding: the kept cookie is gone"
  if [ "$encoding" = broken ]; then
    [ -f "$cookies_unix/ann@gone.example[1].txt" ] ||
      fail "$encoding: a keep list that cannot be read must keep every cookie"
    [ "$values" = "url1 REG_SZ http://secret.example/
url2 REG_SZ http://kept.example/" ] || fail "$encoding: typed addresses changed: $values"
  else
    [ -f "$cookies_unix/ann@gone.example[1].txt" ] && fail "$encoding: the pass left a cookie"
    [ "$values" = "url1 REG_SZ http://kept.example/" ] || fail "$encoding: typed addresses: $values"
  fi
  rm -f "$cookies_unix/ann@kept.example[1].txt" "$cookies_unix/ann@gone.example[1].txt"
  "$wine_run" --builtin reg delete "$typed" /f >/dev/null 2>&1 || true
done
echo "keeplists: ok"
