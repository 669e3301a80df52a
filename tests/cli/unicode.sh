#!/bin/sh
# murvane-cli with names outside ASCII, end to end, in a prefix of its own (a
# copy of the shared one).
#
# Program folders C:\Программы\mv and C:\ｍｖ2\mv, each beside a look-alike
# ASCII folder with a settings file of its own: "select" writes prisd.dat in
# the program's folder, "list" reads it back, and the look-alike's prisd.dat
# stays byte for byte.
#
# Profiles C:\users\Дмитрий, Αλέξανδρος, 太郎 and Ｊｏｓｅ, each beside a
# look-alike ASCII profile holding the same files: with USERPROFILE, TEMP and
# the local application-data shell folder pointing at the profile (the
# roaming one stays "%USERPROFILE%\AppData\Roaming"), a plug-in and a custom
# item naming files in it, preview prints exactly the profile's traces, names
# in UTF-8 byte for byte, and clean, run from one of the program folders,
# erases exactly them: every other file of C:\users and of the program folders
# stays as it was, the look-alike profile among them, and the statistics go
# to the program's own prisd.dat.
#   unicode.sh <murvane-cli.exe> <wine-run.sh> <scratch folder>
set -eu
# Wine maps file names to Unix names through the locale; a bare system has
# the POSIX one, under which names outside ASCII are lost.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
. "$(dirname "$0")/../support/own_prefix.sh"
own_script_start "$@"
bin=$(cd "$(dirname "$cli")" && pwd)

wine_tool() { "$wine_run" --builtin "$@" </dev/null; }
cli_in() {  # program folder (Windows), verb...
  folder=$1
  shift
  wine_tool "$folder\\murvane-cli.exe" "$@" | tr -d '\r'
}
case_fail() { printf 'FAIL [%s]: %s\n' "$case_name" "$*" >>"$failures"; }
host_of() { printf '%s/%s' "$own_drive_c" "$(printf '%s' "${1#C:\\}" | tr '\\' /)"; }

tracks="FIREFOX.bookmarks Chrome.History WINDOWS.temp WINDOWS.thumbs Custom.Custom"
folders="$own_drive_c/users $own_drive_c/Программы $own_drive_c/Programmy $own_drive_c/ｍｖ2 $own_drive_c/mv2"

# ---------------------------------------------------------------------------
# Program folders: the folder, its look-alike.
cat >"$work/programs.txt" <<'EOF'
C:\Программы\mv	C:\Programmy\mv
C:\ｍｖ2\mv	C:\mv2\mv
EOF
while IFS="$tab" read -r program lookalike; do
  case_name="program folder $program"
  dir=$(host_of "$program")
  mkdir -p "$dir" "$(host_of "$lookalike")"
  cp "$scratch/bin/murvane-cli.exe" "$dir/"
  for data in Ext.txt License.txt help.html plus-in skins Sounds; do cp -r "$bin/$data" "$dir/"; done
  printf '[WINDOWS]\r\ntemp=0\r\n[Options]\r\nlastclean=look-alike\r\nfilesize=1\r\n' \
    >"$(host_of "$lookalike")/prisd.dat"
  md5sum <"$(host_of "$lookalike")/prisd.dat" >"$work/lookalike.md5"

  # shellcheck disable=SC2086 # a list of track names
  cli_in "$program" select $tracks >"$work/select.txt" || case_fail "select exited $?"
  [ "$(cut -f4 "$work/select.txt" | tr -d '\n')" = 11111 ] ||
    case_fail "select printed: $(cat "$work/select.txt")"
  [ -f "$dir/prisd.dat" ] || case_fail "no prisd.dat in the program folder: $(ls "$(dirname "$dir")")"
  for track in $tracks; do
    section=${track%%.*} key=${track#*.}
    tr -d '\r' <"$dir/prisd.dat" | awk -v s="[$section]" -v k="$key=1" '
      $0 == s { inside = 1; next } /^\[/ { inside = 0 } inside && $0 == k { found = 1 }
      END { exit !found }' || case_fail "prisd.dat lacks $track: $(tr -d '\r' <"$dir/prisd.dat")"
  done
  cli_in "$program" list >"$work/list.txt" || case_fail "list exited $?"
  [ "$(awk -F'\t' '$4 == 1 { printf "%s.%s ", $1, $2 }' "$work/list.txt")" = "FIREFOX.bookmarks Chrome.History WINDOWS.temp WINDOWS.thumbs Custom.Custom " ] ||
    case_fail "list reads another selection: $(awk -F'\t' '$4 == 1' "$work/list.txt")"
  md5sum <"$(host_of "$lookalike")/prisd.dat" | cmp -s - "$work/lookalike.md5" ||
    case_fail "the look-alike's prisd.dat changed: $(tr -d '\r' <"$(host_of "$lookalike")/prisd.dat")"
done <"$work/programs.txt"

# ---------------------------------------------------------------------------
# Profiles: the name, its look-alike, the program folder that cleans it.
# Traces: mark (x erased, k stays) and path below the profile; NAME stands
# for the profile's name.
cat >"$work/traces.txt" <<'EOF'
x	AppData/Roaming/Mozilla/Firefox/Profiles/q1w2e3r4.default/places.sqlite
k	AppData/Roaming/Mozilla/Firefox/Profiles/q1w2e3r4.default/prefs.js
x	AppData/Local/Google/Chrome/User Data/Default/History
k	AppData/Local/Google/Chrome/User Data/Default/Bookmarks
k	AppData/Local/Google/Chrome/User Data/Local State
x	AppData/Local/Temp/~DF1A2B.tmp
x	AppData/Local/Temp/NAME-setup.log
x	Pictures/Thumbs.db
k	Pictures/NAME.jpg
x	Plugin/trace.dat
x	Custom/NAME.txt
k	notes.txt
EOF

shell_folders='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders'
while IFS="$tab" read -r name lookalike program; do
  case_name="profile $name"
  start=$(date +%s)
  win="C:\\users\\$name"
  dir=$(host_of "$program")
  for person in "$name" "$lookalike"; do
    rm -rf "$own_drive_c/users/$person"
    while IFS="$tab" read -r mark rel; do
      path=$own_drive_c/users/$person/$(printf '%s' "$rel" | sed "s/NAME/$person/")
      mkdir -p "$(dirname "$path")"
      printf 'murvane fixture %s\r\n' "$path" >"$path"
    done <"$work/traces.txt"
  done
  find "$own_drive_c/windows/temp" -mindepth 1 -delete
  # Where the program reads them: USERPROFILE is the session's, TEMP the
  # user's environment, the folders the shell's.
  wine_tool reg add 'HKCU\Volatile Environment' /v USERPROFILE /d "$win" /f >/dev/null
  wine_tool reg add 'HKCU\Environment' /v TEMP /d "$win\\AppData\\Local\\Temp" /f >/dev/null
  wine_tool reg add "$shell_folders" /v 'Local AppData' /t REG_EXPAND_SZ /d "$win\\AppData\\Local" /f >/dev/null
  printf '[name]\r\nappname=Trace\r\n[swich]\r\non=1\r\n[file]\r\n1=%s,\\Plugin,trace.dat\r\n' "$win" \
    >"$dir/plus-in/Trace.ppe"
  printf '%s\\Custom\\%s.txt\tFile\r\n' "$win" "$name" >"$dir/cusd.dat"

  # The expected items: every trace with its size, and the two emptied
  # temporary folders.
  while IFS="$tab" read -r mark rel; do
    [ "$mark" = x ] || continue
    rel=$(printf '%s' "$rel" | sed "s/NAME/$name/")
    printf 'file: %s\\%s (%s bytes)\n' "$win" "$(printf '%s' "$rel" | tr / '\\')" \
      "$(wc -c <"$own_drive_c/users/$name/$rel")"
  done <"$work/traces.txt" >"$work/expected-items.txt"
  printf 'folder: %s\\AppData\\Local\\Temp (0 bytes)\nfolder: C:\\windows\\temp (0 bytes)\n' "$win" \
    >>"$work/expected-items.txt"
  LC_ALL=C sort -o "$work/expected-items.txt" "$work/expected-items.txt"

  # shellcheck disable=SC2086 # a list of folders without blanks
  snapshot "$work/before" $folders
  cli_in "$program" preview >"$work/preview.txt" || case_fail "preview exited $?"
  sed -n 's/^  \(file\|folder\): /\1: /p' "$work/preview.txt" | LC_ALL=C sort >"$work/items.txt"
  cmp -s "$work/items.txt" "$work/expected-items.txt" ||
    case_fail "preview items (< expected, > printed):
$(diff "$work/expected-items.txt" "$work/items.txt" | grep '^[<>]')"

  cp "$dir/prisd.dat" "$work/prisd.before"
  cli_in "$program" clean >"$work/clean.txt" || case_fail "clean exited $?"
  sed '$d' "$work/clean.txt" | awk -F'\t' '$2 != "Done"' >"$work/not-done.txt"
  [ ! -s "$work/not-done.txt" ] || case_fail "rows not Done: $(cat "$work/not-done.txt")"
  # shellcheck disable=SC2086
  snapshot "$work/after" $folders

  # After: everything as it was but the traces and the program's settings.
  prisd=$dir/prisd.dat
  awk -F'\t' -v profile="$own_drive_c/users/$name" -v name="$name" -v prisd="$prisd" '
    FILENAME == ARGV[1] { if ($1 == "x") { sub(/NAME/, name, $2); gone[profile "/" $2] = 1 }; next }
    $1 == prisd { next }
    FILENAME == ARGV[2] { if (!($1 in gone)) print }' \
    "$work/traces.txt" "$work/before" >"$work/expected-after"
  grep -v "^$prisd$tab" "$work/after" >"$work/after-without-settings" || true
  cmp -s "$work/expected-after" "$work/after-without-settings" ||
    case_fail "files after clean (< expected, > found), the first 25:
$(diff "$work/expected-after" "$work/after-without-settings" | grep '^[<>]' | head -n 25)"
  cmp -s "$work/prisd.before" "$prisd" && case_fail "clean wrote no statistics to $program\\prisd.dat"
  tr -d '\r' <"$prisd" | grep -q '^lastclean=' ||
    case_fail "no lastclean in $program\\prisd.dat: $(tr -d '\r' <"$prisd")"
  echo "$case_name: $(($(date +%s) - start)) s"
done <<'EOF'
Дмитрий	Dmitrij	C:\Программы\mv
Αλέξανδρος	Alexandros	C:\Программы\mv
太郎	Taro	C:\ｍｖ2\mv
Ｊｏｓｅ	Jose	C:\ｍｖ2\mv
EOF

# The look-alike program folders' settings, after every pass.
while IFS="$tab" read -r program lookalike; do
  case_name="program folder $program"
  [ "$(tr -d '\r' <"$(host_of "$lookalike")/prisd.dat")" = "[WINDOWS]
temp=0
[Options]
lastclean=look-alike
filesize=1" ] || case_fail "the look-alike's prisd.dat changed: $(tr -d '\r' <"$(host_of "$lookalike")/prisd.dat")"
done <"$work/programs.txt"

if [ -s "$failures" ]; then
  cat "$failures" >&2
  exit 1
fi
echo "unicode: ok"
