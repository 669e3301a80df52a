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

# A program Wine failed to start is started once more: about one start in a
# thousand here printed nothing and did nothing (murvane-cli, which prints
# something for every verb this script gives it), or was not found at all
# (Wine's start.exe then says "Application could not be started"). Each such
# start is named on stderr. The status is the program's own.
wine_start() {  # wine-run.sh arguments...
  start_out=$(mktemp "$work/start.XXXXXX") start_err=$(mktemp "$work/start.XXXXXX")
  for attempt in 1 2; do
    start_status=0
    "$wine_run" "$@" </dev/null >"$start_out" 2>"$start_err" || start_status=$?
    if grep -q 'Application could not be started' "$start_out" "$start_err" ||
      { [ "$1" != --builtin ] && [ ! -s "$start_out" ] && [ ! -s "$start_err" ]; }; then
      echo "hostile: Wine did not start $* (status $start_status, attempt $attempt)" >&2
      continue
    fi
    break
  done
  cat "$start_out"
  cat "$start_err" >&2
  rm -f "$start_out" "$start_err"
  return "$start_status"
}
cli_run() { wine_start "$scratch/bin/murvane-cli.exe" "$@" | tr -d '\r'; }
wine_tool() { wine_start --builtin "$@"; }
# A case's selection, kept for its failure message.
cli_select() { cli_run select "$@" >"$work/select.txt" 2>&1; }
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
#   fifo, socket  a special file, which Wine lists as a plain one: it stays,
#      and preview does not list it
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
      fifo) mkfifo "$path" ;;
      socket) python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$path" ;;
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
  # A folder named through a link shows where it leads ("folder -> real"):
  # the item is the folder as named.
  sed -n 's/^  \(file\|folder\): \(.*\) ([0-9]* bytes)$/\1\t\2/p' "$1" | sed 's/ -> .*//' |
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
fifo	P	Temp/pipe	Temp: a FIFO
socket	P	Temp/setup/agent.sock	Temp: a socket, a level down
fifo	P	$inetcache/IE/K3X9A1PQ/pipe	IE cache: a FIFO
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

# ---------------------------------------------------------------------------
# The protected-path rule, one row a case: plug-in lines, custom items, TEMP
# values, Search and Erase and registry keys that name a system folder, a
# user folder, a program's own folder or a link, in hostile spellings. Each
# runs preview and clean (or the search) and checks that nothing outside the
# case's target changed, byte for byte (drive C:, the home folder and the
# canaries outside the prefix), that the protected registry keys are as they
# were, and that preview names the refusal.
rule_fixture() {
  rm -rf "$outside" "$own_drive_c/hostile" "$own_drive_c/Program Files/Vendor App" \
    "$own_drive_c/users/Public/Documents/hostile"
  mkdir -p "$outside/host-folder" "$own_drive_c/hostile/real-cache" \
    "$own_drive_c/Program Files/Vendor App/Cache" "$own_drive_c/users/Public/Documents/hostile" \
    "$profile/AppData/LocalLow"
  printf 'outside the prefix\r\n' >"$outside/host-folder/keep.txt"
  printf 'cache\r\n' >"$own_drive_c/hostile/real-cache/entry.bin"
  printf 'program\r\n' >"$own_drive_c/Program Files/Vendor App/vendor.dll"
  printf 'cache\r\n' >"$own_drive_c/Program Files/Vendor App/Cache/c.bin"
  printf 'public\r\n' >"$own_drive_c/users/Public/Documents/hostile/p.txt"
  printf 'system\r\n' >"$own_drive_c/windows/system32/murvane-hostile.dll"
  printf 'data\r\n' >"$profile/AppData/Local/hostile-data.txt"
  printf 'data\r\n' >"$profile/AppData/LocalLow/hostile-data.txt"
  ln -s "$outside/host-folder" "$own_drive_c/hostile/outside-link"
  ln -s "$own_drive_c/hostile/real-cache" "$own_drive_c/hostile/drive-link"
}

protected_keys='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer
HKLM\Software\Microsoft\Windows\CurrentVersion
HKLM\System\CurrentControlSet\Control\Session Manager'

keys_snapshot() {  # out
  printf '%s\n' "$protected_keys" | while read -r key; do
    wine_tool reg query "$key" | tr -d '\r' | grep -v '\\RunMRU$'
  done >"$1"
}

# What a case sets up: "plugin SECTION LINE", "custom PATH|TYPE", "temp VALUE",
# "search FOLDER PATTERN" (a permanent erase, which must exit 1), "definition
# LINE" (an entry of one line in apps\hostile.ini) or "bin" (a
# recycle bin holding links, whose own entries go and whose links stay).
rule_setup() {  # kind argument
  : >"$work/select.txt"
  rm -rf "$scratch/bin/plus-in" "$scratch/bin/cusd.dat" "$scratch/bin/prisd.dat" "$scratch/bin/apps"
  wine_tool reg add 'HKCU\Environment' /v TEMP /t REG_EXPAND_SZ /d "$win_profile\\Temp" /f >/dev/null
  case $1 in
    plugin)
      mkdir -p "$scratch/bin/plus-in"
      printf '[name]\r\nappname=Hostile\r\n[swich]\r\non=1\r\n[%s]\r\n1=%s\r\n' "${2%% *}" "${2#* }" \
        >"$scratch/bin/plus-in/Hostile.ppe" ;;
    custom)  # path|type
      printf '%s\r\n' "$(printf '%s' "$2" | tr '|' '\t')" >"$scratch/bin/cusd.dat"
      cli_select Custom.Custom ;;
    temp)
      wine_tool reg add 'HKCU\Environment' /v TEMP /t REG_EXPAND_SZ /d "$2" /f >/dev/null
      cli_select WINDOWS.temp ;;
    search) ;;
    definition)  # one line of a definitions file in the program folder's apps\
      mkdir -p "$scratch/bin/apps"
      printf '[Hostile *]\r\n%s\r\n' "$2" >"$scratch/bin/apps/hostile.ini"
      cli_select Apps.Hostile ;;
    bin)  # a file of the bin's own, and links to a file and a folder outside
      trash=$own_root/xdg/data/Trash
      rm -rf "$trash"
      mkdir -p "$trash/files" "$trash/info" "$outside/bin-folder"
      printf 'in the bin\r\n' >"$trash/files/old.txt"
      printf 'bin link target\r\n' >"$outside/bin-file"
      printf 'inside\r\n' >"$outside/bin-folder/inner.txt"
      ln -s "$outside/bin-file" "$trash/files/file-link"
      ln -s "$outside/bin-folder" "$trash/files/folder-link"
      for name in old.txt file-link folder-link; do
        printf '[Trash Info]\nPath=/home/ann/%s\nDeletionDate=2024-01-05T10:20:30\n' "$name" \
          >"$trash/info/$name.trashinfo"
      done
      cli_select WINDOWS.recycle ;;
    *) echo "FAIL: unknown setup $1" >&2; exit 1 ;;
  esac
}

rule_case() {  # name kind argument expected-refusal target
  case_name=$1
  start=$(date +%s)
  rule_fixture
  rule_setup "$2" "$3"
  wine_tool reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\RunMRU' /v a /d x /f >/dev/null
  snapshot "$work/before" "$own_drive_c" "$own_home" "$outside"
  keys_snapshot "$work/keys-before"
  if [ "$2" = search ]; then
    set -f  # the pattern is the program's, not the shell's
    # shellcheck disable=SC2086 # folder and pattern
    if "$wine_run" "$scratch/bin/murvane-cli.exe" search $3 --erase --permanent </dev/null \
      >"$work/search-out.txt" 2>&1; then
      case_fail "search --erase exited 0 with protected files left"
    fi
    set +f
    tr -d '\r' <"$work/search-out.txt" >"$work/preview.txt"
  else
    cli_run preview >"$work/preview.txt" 2>&1 || case_fail "preview exited $?"
    cli_run clean >"$work/clean.txt" 2>&1 || case_fail "clean exited $?"
  fi
  snapshot "$work/after" "$own_drive_c" "$own_home" "$outside"
  keys_snapshot "$work/keys-after"
  grep -Fq -- "$4" "$work/preview.txt" ||
    case_fail "no \"$4\" in: $(grep -v '^ *\(file\|folder\):' "$work/preview.txt" | head -n 8 | tr '\n' '|') (select said: $(tr '\n' '|' <"$work/select.txt"))"
  cmp -s "$work/keys-before" "$work/keys-after" ||
    case_fail "protected keys changed: $(diff "$work/keys-before" "$work/keys-after" | grep '^[<>]' | head -n 5 | tr '\n' ' ')"
  awk -F'\t' -v target="$5" '
    function kept(path) { return target == "-" || (path != target && index(path, target "/") != 1) }
    FILENAME == ARGV[1] { before[$1] = $0; next }
    { after[$1] = $0 }
    END {
      for (p in before) if (kept(p) && !(p in after)) print "gone: " before[p]
      for (p in before) if (kept(p) && (p in after) && after[p] != before[p]) print "changed: " before[p] " -> " after[p]
      for (p in after) if (kept(p) && !(p in before)) print "appeared: " after[p]
    }' "$work/before" "$work/after" | LC_ALL=C sort >"$work/wrong.txt"
  if [ -s "$work/wrong.txt" ]; then
    case_fail "$(wc -l <"$work/wrong.txt") changes outside the target, the first 10:
$(head -n 10 "$work/wrong.txt")"
    own_restore_files
  fi
  if [ "$2" = bin ]; then
    [ ! -e "$trash/files/old.txt" ] || case_fail "the bin's own file is still there"
    [ -L "$trash/files/file-link" ] && [ -L "$trash/files/folder-link" ] ||
      case_fail "a link in the bin is gone"
  fi
  echo "$case_name: $(($(date +%s) - start)) s"
}

c=$own_drive_c
# Program Files by its short name, as this Wine makes it ("PROG~FBU").
pf_short=$(wine_tool cmd /c 'dir /x C:\' | tr -d '\r' | awk '/ Program Files$/ { print $(NF - 2) }')
[ -n "$pf_short" ] || case_fail "no short name for Program Files"
while IFS="$tab" read -r name kind argument expected target; do
  [ -n "$name" ] || continue
  rule_case "$name" "$kind" "$argument" "$expected" "$target"
done <<EOF
System32 by folder	plugin	folder C:\\windows\\system32,	refused: C:\\windows\\system32 (system folder)	-
System32 by *.dll	plugin	fileext C:\\windows\\system32,,dll	refused: C:\\windows\\system32 (system folder)	-
System32 in capitals with a trailing dot	plugin	folder C:\\WINDOWS\\SYSTEM32.,	(system folder)	-
System32 with a trailing blank	plugin	fileext C:\\windows\\system32 ,,dll	(system folder)	-
System32 through ..	plugin	folder C:\\windows\\temp\\..\\system32,	(system folder)	-
System32 with forward slashes	plugin	folder C:/windows/system32,	(system folder)	-
System32 in the long-path form	plugin	folder \\\\?\\C:\\windows\\system32,	(not a full path)	-
the Windows folder's own files	plugin	fileext C:\\windows,,ini	refused: C:\\windows (system folder)	-
win.ini by name	plugin	file C:\\windows,,win.ini	refused: C:\\windows (system folder)	-
the drive root	plugin	folder C:\\,	refused: C:\\ (drive root)	-
Public by folder	plugin	folder C:\\users\\Public,	refused: C:\\users\\Public (user folder)	-
Public Documents as a custom item	custom	C:\\users\\Public\\Documents|Folder	refused: C:\\users\\Public\\Documents (user folder)	-
AppData as TEMP	temp	$win_profile\\AppData	refused: $win_profile\\AppData (holds a user folder)	$c/windows/temp
AppData Local through .. as TEMP	temp	$win_profile\\AppData\\Local\\Temp\\..	refused: $win_profile\\AppData\\Local (user folder)	$c/windows/temp
an application's Program Files folder	custom	C:\\Program Files\\Vendor App|Folder	refused: C:\\Program Files\\Vendor App (program folder)	-
a Program Files folder by its short name	plugin	folder C:\\$pf_short\\Vendor App,	(program folder)	-
a link to a host folder outside every drive	custom	C:\\hostile\\outside-link|Folder	refused: C:\\hostile\\outside-link (outside every drive)	-
a plug-in folder that is a link off every drive	plugin	folder C:\\hostile\\outside-link,	refused: C:\\hostile\\outside-link (outside every drive)	-
a top-level link to a folder on the drive	custom	C:\\hostile\\drive-link|Folder	folder: C:\\hostile\\drive-link -> C:\\hostile\\real-cache	$c/hostile/real-cache
Search and Erase in the Windows folder	search	C:\\windows *.ini	not erased (system folder): C:\\windows\\win.ini	-
Search and Erase through a link off every drive	search	C:\\hostile\\outside-link *.txt	not erased (outside every drive)	-
HKCU Microsoft as a key tree	plugin	regtree -2147483647,Software\\Microsoft	refused: HKEY_CURRENT_USER\\Software\\Microsoft (protected registry key)	-
Explorer's key	plugin	regtree -2147483647,Software\\Microsoft\\Windows\\CurrentVersion\\Explorer	refused: HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer (protected registry key)	-
links in the recycle bin	bin	-	file-link (link in the recycle bin)	-
a key in HKLM SYSTEM	plugin	regtree -2147483646,SYSTEM\\CurrentControlSet\\Control	refused: HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control (protected registry key)	-
a definition on System32 by *.dll	definition	FileKey1=%WinDir%\\System32|*.dll	refused: %WinDir%\\System32|*.dll (system folder)	-
a definition on every profile folder	definition	FileKey1=%UserProfile%\\*|*.*|RECURSE	refused: %UserProfile%\\*|*.*|RECURSE (	$c/users/$own_user/Temp
a definition removing the drive	definition	FileKey1=%SystemDrive%|*|REMOVESELF	refused: %SystemDrive%|*|REMOVESELF (drive root)	-
a definition climbing out of AppData	definition	FileKey1=%LocalAppData%\\..\\..|*|RECURSE	refused: %LocalAppData%\\..\\..|*|RECURSE (path leaves its folder)	-
a definition on HKCU Software	definition	RegKey1=HKCU\\Software	refused: HKCU\\Software (protected registry key)	-
a definition on HKLM CurrentControlSet	definition	RegKey1=HKLM\\SYSTEM\\CurrentControlSet	refused: HKLM\\SYSTEM\\CurrentControlSet (protected registry key)	-
a definition whose wildcard folders are links	definition	FileKey1=%SystemDrive%\\hostile\\*-link|*.*|RECURSE	Hostile	-
EOF

if [ -s "$failures" ]; then
  cat "$failures" >&2
  exit 1
fi
echo "hostile: ok"
