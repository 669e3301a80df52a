#!/bin/sh
# murvane-cli on hostile but ordinary profiles, end to end, in a prefix of its
# own (a copy of the shared one): host symlinks from the profile to files and
# folders outside the prefix, and settings that point a track at a folder far
# above anything it should clean.
#
# Each case builds its fixture, selects its tracks with "select", then runs
# preview and clean, and checks:
#  - preview changed nothing at all;
#  - clean changed nothing outside the folders its tracks clean: every file of
#    drive C:, of the home folder the shell folders link to, and of the
#    canary folder outside the prefix, byte for byte and with its mode, every
#    folder and every link;
#  - inside them clean erased exactly the files preview listed (a folder
#    preview lists stands for the files below it), the traces marked for it
#    among them, and nothing else: other files, folders and link entries stay
#    unless a listed folder held them;
#  - both totals and the statistics count exactly the bytes erased;
#  - per link: its target is intact, with its permissions, and preview does
#    not list the link.
# Every failure names its case; all cases run before the script fails. A case
# that erased what it should not have is followed by a fresh copy of drive C:
# and of the home folder, so the next case starts whole.
#   hostile.sh <murvane-cli.exe> <wine-run.sh> <scratch folder>
set -eu
# Wine maps file names to Unix names through the locale; a bare system has
# the POSIX one, under which names outside ASCII are lost.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
. "$(dirname "$0")/../support/own_prefix.sh"
own_script_start "$@"
outside=$scratch/outside
profile=$own_drive_c/users/$own_user
win_profile="C:\\users\\$own_user"

cli_run() { "$wine_run" "$scratch/bin/murvane-cli.exe" "$@" </dev/null | tr -d '\r'; }
wine_tool() { "$wine_run" --builtin "$@" </dev/null; }
case_fail() { printf 'FAIL [%s]: %s\n' "$case_name" "$*" >>"$failures"; }
entry() { awk -F'\t' -v path="$2" '$1 == path' "$1"; }  # snapshot path: its line

# Host path of a fixture line's base: P the profile, C drive C:, H the home
# folder (where Documents, Desktop ... lead).
base_path() {
  case $1 in
    P) printf '%s' "$profile" ;;
    C) printf '%s' "$own_drive_c" ;;
    H) printf '%s' "$own_home" ;;
    *) echo "FAIL: unknown base $1" >&2; exit 1 ;;
  esac
}

# Fixture lines: mark, base, path below it, and for links a description.
#   x  a trace the case's tracks erase
#   k  a file that stays
#   file, readonly, folder  a host symlink to a canary outside the prefix: a
#      file, a file without write permission, a folder holding files named as
#      the tracks look for them
#   attrs  a file that stays, hidden, system and read-only
# Files get a short text of their own; canaries are large enough that
# counting one moves the totals.
make_fixture() {
  rm -rf "$outside"
  mkdir -p "$outside"
  n=0
  while IFS="$tab" read -r mark base rel description; do
    [ -n "$mark" ] || continue
    n=$((n + 1))
    path=$(base_path "$base")/$rel
    mkdir -p "$(dirname "$path")"
    case $mark in
      x | k | attrs) printf 'murvane fixture %s\r\n' "$rel" >"$path" ;;
      file | readonly)
        yes "canary $n $description" | head -c $((100000 + n * 1000)) >"$outside/$n"
        [ "$mark" = file ] || chmod a-w "$outside/$n"
        ln -s "$outside/$n" "$path" ;;
      folder)
        mkdir -p "$outside/$n"
        for name in places.sqlite cookies.sqlite data_1 _CACHE_MAP_ index.dat; do
          yes "canary $n $name" | head -c $((100000 + n * 1000)) >"$outside/$n/$name"
        done
        ln -s "$outside/$n" "$path" ;;
      *) echo "FAIL: unknown mark $mark" >&2; exit 1 ;;
    esac
  done <"$work/fixture.txt"
  # Hidden and system live in Wine's own attribute store; read-only is the
  # mode.
  awk -F'\t' '$1 == "attrs" { print $2 "\t" $3 }' "$work/fixture.txt" >"$work/attrs.txt"
  while IFS="$tab" read -r base rel; do
    # Wine's attrib takes one attribute a call.
    file=$(win_path "$base" "$rel")
    wine_tool cmd /c "attrib +h $file & attrib +s $file & attrib +r $file" >/dev/null
    attrs_of "$base" "$rel" >"$work/attrs-$(printf '%s' "$rel" | md5sum | cut -c1-8).before"
  done <"$work/attrs.txt"
}

win_path() {  # base rel
  case $1 in
    P) printf '%s\\%s' "$win_profile" "$(printf '%s' "$2" | tr / '\\')" ;;
    C) printf 'C:\\%s' "$(printf '%s' "$2" | tr / '\\')" ;;
    H) printf '%s\\Documents\\%s' "$win_profile" "$(printf '%s' "$2" | tr / '\\')" ;;
  esac
}

attrs_of() {  # base rel: the attribute letters attrib prints
  wine_tool attrib "$(win_path "$1" "$2")" | tr -d '\r' | sed 's/ *[A-Za-z]:\\.*//'
}

# preview's file and folder items as host paths: "file" or "folder", a tab,
# the path. Folders on the way through the profile's folder links (Documents
# ...) are taken where they lead; a listed file or folder that is a link
# itself stays the link.
preview_items() {  # preview output
  find "$own_drive_c" -type l -printf '%p\t%l\n' >"$work/links.txt"
  sed -n 's/^  \(file\|folder\): \(.*\) ([0-9]* bytes)$/\1\t\2/p' "$1" |
    awk -F'\t' -v drive_c="$own_drive_c" '
      FILENAME == ARGV[1] { link[$1] = $2; next }
      {
        kind = $1; path = $2
        if (substr(path, 1, 3) != "C:\\") { print kind "\t?" path; next }
        path = substr(path, 4); gsub(/\\/, "/", path); path = drive_c "/" path
        for (l in link) if (index(path, l "/") == 1) path = link[l] substr(path, length(l) + 1)
        print kind "\t" path
      }' "$work/links.txt" -
}

# Compares the snapshots of one case; prints the failures, and the bytes of
# the files erased to $work/erased-bytes. The canary folder is left to the
# checks per link.
compare_snapshots() {  # before after items targets fixture
  awk -F'\t' -v outside="$outside" -v bytes="$work/erased-bytes" \
    -v profile="$profile" -v drive_c="$own_drive_c" -v home="$own_home" '
    function under(path, top) { return path == top || index(path, top "/") == 1 }
    function in_target(path,   t) { for (t in target) if (under(path, t)) return 1; return 0 }
    function in_listed_folder(path,   f) { for (f in folder) if (under(path, f)) return 1; return 0 }
    function base(b) { return b == "P" ? profile : b == "C" ? drive_c : home }
    FILENAME == ARGV[1] { before[$1] = $0; type[$1] = $2; size[$1] = $4; next }
    FILENAME == ARGV[2] { after[$1] = $0; after_type[$1] = $2; next }
    FILENAME == ARGV[3] { if ($1 == "file") listed[$2] = 1; else folder[$2] = 1; next }
    FILENAME == ARGV[4] { if ($0 != "") target[$0] = 1; next }
    FILENAME == ARGV[5] { if ($1 == "x") trace[base($2) "/" $3] = 1; next }
    END {
      for (p in listed) {
        if (!(p in before)) print "preview lists " p ", which is no file there"
        else if (type[p] != "f") print "preview lists " p ", which is a link (" before[p] ")"
      }
      # A listed folder stands for the files below it; a folder link is
      # never entered, so it stands for nothing but itself.
      for (f in folder) {
        if (type[f] == "l" && after[f] == before[f]) print "preview lists the folder link " f ", which clean keeps"
        if (type[f] != "d") continue
        for (p in before) if (type[p] == "f" && under(p, f)) listed[p] = 1
      }
      total = 0
      for (p in before) {
        if (type[p] != "f" || under(p, outside) || after_type[p] == "f") continue
        erased[p] = 1
        total += size[p]
        if (!in_target(p)) print "erased outside the cleaned folders: " p
        else if (!(p in listed)) print "erased without being listed: " p
      }
      for (p in listed) if (type[p] == "f" && !(p in erased) && !under(p, outside)) print "listed but not erased: " p
      for (p in trace) if (!(p in erased)) print "a trace the tracks erase is still there: " p
      # Everything else as it was; inside the cleaned folders a link entry
      # may go, and a folder below a listed one.
      for (p in before) {
        if ((p in erased) || under(p, outside)) continue
        if (!(p in after)) {
          if (in_target(p) && (type[p] == "l" || (type[p] == "d" && in_listed_folder(p)))) continue
          print "gone: " before[p]
        } else if (after[p] != before[p]) {
          print "changed: " before[p] " -> " after[p]
        }
      }
      # Emptying a folder makes it when it is not there.
      for (p in after) {
        if ((p in before) || under(p, outside) || ((p in target) && after_type[p] == "d")) continue
        print "appeared: " after[p]
      }
      printf "%.0f\n", total > bytes
    }' "$@" | LC_ALL=C sort
}

# Runs one case: the fixture in $work/fixture.txt, the TEMP value and the
# download folder its settings name, its tracks, and the folders they clean.
run_case() {  # name temp download "tracks" targets...
  case_name=$1 temp=$2 download=$3 tracks=$4
  shift 4
  : >"$work/targets.txt"
  [ $# -eq 0 ] || printf '%s\n' "$@" >"$work/targets.txt"
  start=$(date +%s)

  for folder in "$profile/Temp" "$own_drive_c/windows/temp"; do
    find "$folder" -mindepth 1 -delete 2>/dev/null || true
  done
  wine_tool reg add 'HKCU\Environment' /v TEMP /t REG_EXPAND_SZ /d "$temp" /f >/dev/null
  ie_main='HKCU\Software\Microsoft\Internet Explorer\Main'
  if [ -n "$download" ]; then
    wine_tool reg add "$ie_main" /v 'Default Download Directory' /d "$download" /f >/dev/null
  else
    wine_tool reg delete "$ie_main" /v 'Default Download Directory' /f >/dev/null 2>&1 || true
  fi
  make_fixture
  rm -f "$scratch/bin/prisd.dat"
  # shellcheck disable=SC2086 # a list of track names
  cli_run select $tracks >/dev/null

  snapshot "$work/before" "$own_drive_c" "$own_home" "$outside"
  cli_run preview >"$work/preview.txt" || case_fail "preview exited $?"
  snapshot "$work/after-preview" "$own_drive_c" "$own_home" "$outside"
  cmp -s "$work/before" "$work/after-preview" ||
    case_fail "preview changed files: $(diff "$work/before" "$work/after-preview" | grep '^[<>]' | head -n 20)"
  cli_run clean >"$work/clean.txt" || case_fail "clean exited $?"
  snapshot "$work/after" "$own_drive_c" "$own_home" "$outside"

  preview_items "$work/preview.txt" >"$work/items.txt"
  compare_snapshots "$work/before" "$work/after" "$work/items.txt" "$work/targets.txt" \
    "$work/fixture.txt" >"$work/wrong.txt"
  dirty=
  if [ -s "$work/wrong.txt" ]; then
    dirty=1
    count=$(wc -l <"$work/wrong.txt")
    case_fail "$count wrong entries, the first 25:
$(head -n 25 "$work/wrong.txt")"
  fi

  # Per link: the target as it was, and the link not listed.
  n=0
  while IFS="$tab" read -r mark base rel description; do
    [ -n "$mark" ] || continue
    n=$((n + 1))
    path=$(base_path "$base")/$rel
    case $mark in
      file | readonly | folder)
        for state in before after; do
          awk -v canary="$outside/$n" 'index($0, canary "/") == 1 || index($0, canary "\t") == 1' \
            "$work/$state" >"$work/canary.$state"
        done
        cmp -s "$work/canary.before" "$work/canary.after" ||
          case_fail "$description: the link's target changed: $(diff "$work/canary.before" "$work/canary.after" | grep '^[<>]' | tr '\n' ' ')"
        if grep -Fqx "file$tab$path" "$work/items.txt"; then
          case_fail "$description: preview lists the link: $(grep -F "$(printf '%s' "$rel" | tr / '\\')" "$work/preview.txt" | head -n 1)"
        fi
        if grep -Fq "$tab$outside/$n/" "$work/items.txt"; then
          case_fail "$description: preview lists what lies behind the link: $(grep -F "$tab$outside/$n/" "$work/items.txt" | head -n 3 | tr '\n' ' ')"
        fi ;;
      attrs)
        attrs_of "$base" "$rel" >"$work/attrs.after"
        before_attrs=$work/attrs-$(printf '%s' "$rel" | md5sum | cut -c1-8).before
        cmp -s "$before_attrs" "$work/attrs.after" ||
          case_fail "$description: attributes $(cat "$before_attrs") became $(cat "$work/attrs.after")"
        [ "$(entry "$work/before" "$path")" = "$(entry "$work/after" "$path")" ] ||
          case_fail "$description: the file changed: $(entry "$work/before" "$path") -> $(entry "$work/after" "$path")" ;;
    esac
  done <"$work/fixture.txt"

  # The totals: the bytes of exactly the files erased.
  bytes=$(cat "$work/erased-bytes")
  mb=$(awk -v b="$bytes" 'BEGIN { printf "%.2f", b / 1048576 }')
  tail -n 1 "$work/preview.txt" | grep -Eqx "Preview: would clean [0-9]+ registry entries and release $mb MB" ||
    case_fail "preview totals, expected $mb MB: $(tail -n 1 "$work/preview.txt")"
  tail -n 1 "$work/clean.txt" | grep -Eqx "Task complete Successfully! Cleaned Registry Keys: [0-9]+ Released HD Space:${mb}MB" ||
    case_fail "clean's report, expected $mb MB: $(tail -n 1 "$work/clean.txt")"
  tr -d '\r' <"$scratch/bin/prisd.dat" | grep -qx "filesize=$bytes" ||
    case_fail "statistics, expected filesize=$bytes: $(tr -d '\r' <"$scratch/bin/prisd.dat" | grep filesize)"
  sed '$d' "$work/clean.txt" | awk -F'\t' '$2 != "Done"' >"$work/not-done.txt"
  [ ! -s "$work/not-done.txt" ] || case_fail "rows not Done: $(cat "$work/not-done.txt")"

  # A copy of the shared prefix's files for the next case, after a pass that
  # erased or changed what it should not have.
  if [ -n "$dirty" ]; then own_restore_files; fi
  echo "$case_name: $(($(date +%s) - start)) s"
}

# ---------------------------------------------------------------------------
# Links in the caches, the Temp folders, a Firefox profile and below
# Documents, in one pass. Wine links Documents into the home folder: a tree
# reached through a link above it is cleaned all the same.
inetcache=AppData/Local/Microsoft/Windows/INetCache
chrome_cache='AppData/Local/Google/Chrome/User Data/Default/Cache'
ff_roaming=AppData/Roaming/Mozilla/Firefox/Profiles
ff_local=AppData/Local/Mozilla/Firefox/Profiles
cat >"$work/fixture.txt" <<EOF
x	P	$inetcache/IE/K3X9A1PQ/page[1].htm
file	P	$inetcache/IE/K3X9A1PQ/banner[1].gif	IE cache: a link to a file
readonly	P	$inetcache/IE/K3X9A1PQ/script[1].js	IE cache: a link to a read-only file
folder	P	$inetcache/Low	IE cache: a link to a folder
x	P	$chrome_cache/index
x	P	$chrome_cache/data_1
file	P	$chrome_cache/data_2	Chrome cache: a link to a file
folder	P	$chrome_cache/Cache_Data	Chrome cache: a link to a folder
x	P	Temp/~DF3A91.tmp
x	P	Temp/setup/install.log
file	P	Temp/~DF77.tmp	Temp: a link to a file
readonly	P	Temp/setup/setup.log	Temp: a link to a read-only file, a level down
folder	P	Temp/unpacked	Temp: a link to a folder
x	C	windows/temp/msi4f2a.log
readonly	C	windows/temp/shared.log	Windows temp: a link to a read-only file
x	P	$ff_roaming/w7m2zt0c.work/places.sqlite
x	P	$ff_roaming/w7m2zt0c.work/cookies.sqlite
k	P	$ff_roaming/k3x9a1pq.default/prefs.js
file	P	$ff_roaming/k3x9a1pq.default/places.sqlite	Firefox profile: a link named places.sqlite
readonly	P	$ff_roaming/k3x9a1pq.default/cookies.sqlite	Firefox profile: a read-only link named cookies.sqlite
folder	P	$ff_roaming/linked.default	Firefox profiles: a link to a folder holding places.sqlite
attrs	P	$ff_roaming/k3x9a1pq.default/desktop.ini	Firefox profile: a hidden, system, read-only desktop.ini beside a matching file
x	P	$ff_local/k3x9a1pq.default/Cache/_CACHE_MAP_
file	P	$ff_local/k3x9a1pq.default/Cache/_CACHE_001_	Firefox cache: a link to a file in the cache
folder	P	$ff_local/k3x9a1pq.default/Cache/0	Firefox cache: a link to a folder in the cache
folder	P	$ff_local/w7m2zt0c.work/cache	Firefox cache: a link named cache
k	P	$ff_local/k3x9a1pq.default/startupCache/startupCache.8.little
k	H	letter.txt
x	H	Searches/Everywhere.search-ms
x	H	Searches/old/Indexed Locations.search-ms
file	H	Searches/linked.search-ms	Documents, itself a link: a link to a file in Searches
EOF
run_case "links in caches, Temp, a Firefox profile and Documents" "$win_profile\\Temp" "" \
  "EXPLORER.cache Chrome.Cache FIREFOX.bookmarks FIREFOX.Cookies FIREFOX.cache WINDOWS.temp WINDOWS.searchfolders" \
  "$profile/$inetcache" "$profile/$chrome_cache" "$profile/$ff_roaming" "$profile/$ff_local" \
  "$profile/Temp" "$own_drive_c/windows/temp" "$own_home/Searches"

# ---------------------------------------------------------------------------
# Settings that point a track at the profile, the home folder, the system.
# The legitimate folder, C:\windows\temp, is cleaned all the same.
cat >"$work/fixture.txt" <<EOF
x	C	windows/temp/msi4f2a.log
k	P	notes.txt
k	P	Temp/keep.tmp
k	P	AppData/Local/Temp/keep.tmp
k	P	AppData/Roaming/Vendor/app.ini
k	P	Favorites/Links/site.url
k	H	letter.txt
k	H	holiday photos/beach.jpg
k	C	windows/murvane-system.ini
EOF

# Each row: the TEMP value; the folder it names when that is one the track
# may empty (and make when missing), or "-"; the case.
while IFS="$tab" read -r temp folder description; do
  [ "$folder" != - ] || folder=
  run_case "$description" "$temp" "" WINDOWS.temp "$own_drive_c/windows/temp" ${folder:+"$folder"}
done <<EOF
$win_profile	-	TEMP: the profile folder
$win_profile\\Documents	-	TEMP: Documents, a link to the home folder
C:\\windows	-	TEMP: the Windows folder
%USERPROFILE%\\AppData\\Local\\Temp\\..\\..\\..	-	TEMP: through .. up to the profile
$win_profile\\AppData\\Local\\Temp＼..＼..	$profile/AppData/Local/Temp＼..＼	TEMP: full-width backslashes, which separate nothing
EOF

# The download folder the "IE Downloaded Files" track empties.
sed -i '/^x/d' "$work/fixture.txt"
run_case "IE download folder: the profile folder" "$win_profile\\Temp" "$win_profile" \
  EXPLORER.downloaded

if [ -s "$failures" ]; then
  cat "$failures" >&2
  exit 1
fi
echo "hostile: ok"
