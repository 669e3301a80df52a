# Shell functions for end-to-end scripts that run murvane-cli in a Wine prefix
# of their own: a copy of the tests' shared prefix, so a script that changes
# the user's environment, or a pass that erases more than it should, never
# reaches the prefix the other tests run in. Sourced, not run:
#   . "$(dirname "$0")/../support/own_prefix.sh"
#
# The copy's shell folders (Documents, Desktop ...) link into the copy's own
# HOME, as the shared prefix's link into its; its wineserver runs until
# own_prefix_stop, so registry values a script sets (the volatile ones too)
# hold for every program it starts.

wineserver_bin=${MURVANE_WINE_DIR:-/usr/lib/wine}/wineserver

# The whole start of such a script, given its three arguments: a fresh
# <scratch folder> with the console program copied to bin/, the work folder
# work/ (failures.txt empty, the checksum cache), and a copy of the shared
# prefix (own_prefix) that the script's exit stops, and removes when the
# script passed. Sets cli, wine_run, scratch, work, failures, tab and what
# own_prefix sets.
own_script_start() {  # murvane-cli.exe wine-run.sh scratch
  cli=$1 wine_run=$2 scratch=$3
  shared_root=${MURVANE_WINE_ROOT:-$(dirname "$scratch")/wine}
  own_root=$scratch/wine
  own_prefix_stop
  rm -rf "$scratch"
  mkdir -p "$scratch/bin" "$scratch/work"
  scratch=$(cd "$scratch" && pwd)
  cp "$cli" "$scratch/bin/murvane-cli.exe"
  work=$scratch/work
  snapshot_cache=$work/md5-cache
  failures=$work/failures.txt
  : >"$failures"
  tab=$(printf '\t')
  own_prefix "$wine_run" "$scratch/bin/murvane-cli.exe" "$shared_root" "$scratch/wine"
  trap 'status=$?; own_prefix_end $status; exit $status' EXIT
  trap 'exit 1' INT TERM HUP
}

# Makes <root> a copy of the shared prefix in <shared root> (made first when it
# is not there, by starting <exe> in it) and points wine-run.sh at the copy.
# Sets own_root, own_drive_c, own_home and own_user.
own_prefix() {  # wine-run.sh exe shared-root root
  MURVANE_WINE_ROOT=$3 "$1" "$2" --version >/dev/null
  own_shared=$(cd "$3" && pwd)
  own_root=$4
  own_prefix_stop
  rm -rf "$own_root"
  mkdir -p "$own_root/home" "$own_root/xdg/data" "$own_root/xdg/config" "$own_root/xdg/cache" \
    "$own_root/xdg/runtime"
  own_root=$(cd "$own_root" && pwd)
  chmod 700 "$own_root/xdg/runtime"
  cp -a "$own_shared/prefix" "$own_root/prefix"
  rm -f "$own_root/prefix/dosdevices/y:" "$own_root/prefix/dosdevices/z:"
  own_drive_c=$own_root/prefix/drive_c
  own_home=$own_root/home
  own_drop_shared_links
  own_relink
  touch "$own_root/ready"
  export MURVANE_WINE_ROOT="$own_root"
  own_user=$(ls "$own_drive_c/users" | grep -vx Public | head -n 1)
  # Held open until own_prefix_stop: volatile registry values live as long
  # as the server, and every start is quicker with it running.
  WINEPREFIX="$own_root/prefix" "$wineserver_bin" -p
}

# The shared prefix's link fixtures (C:\links, C:\links-up, C:\links-twin,
# made by wine-run.sh) lead to its own root; a copy has no use for them.
own_drop_shared_links() {
  rm -rf "$own_drive_c/links" "$own_drive_c/links-up" "$own_drive_c/links-twin"
}

# The copied links point into the shared root; each is pointed at the same
# place in the copy. A link that would still leave the copy stops the script.
own_relink() {
  find "$own_drive_c" -type l | while read -r link; do
    target=$(readlink "$link")
    case $target in
      "$own_shared"/*) ln -sfn "$own_root/${target#"$own_shared"/}" "$link" ;;
      "$own_root"/*) ;;
      *)
        echo "FAIL: the prefix copy holds a link out of it: $link -> $target" >&2
        exit 1 ;;
    esac
  done
}

# Puts drive C: and HOME back as the shared prefix has them, after a pass
# that erased what it should not have; the registry stays as it is.
own_restore_files() {
  rm -rf "$own_drive_c" "$own_home"
  mkdir -p "$own_home"
  cp -a "$own_shared/prefix/drive_c" "$own_drive_c"
  own_drop_shared_links
  own_relink
}

# This prefix's wineserver only.
own_prefix_stop() {
  [ -n "${own_root:-}" ] && [ -d "$own_root/prefix" ] || return 0
  WINEPREFIX="$own_root/prefix" "$wineserver_bin" -k 2>/dev/null || true
}

# For the script's EXIT trap: stops the server, and removes the copy (some
# 700 MB) when the script passed; a failed run leaves it to be looked at.
own_prefix_end() {  # exit status
  own_prefix_stop
  [ "$1" -ne 0 ] || rm -rf "$own_root"
}

# snapshot <out> <folder>...: one line per entry at and below the folders,
# links never followed, sorted by path:
#   path TAB f TAB mode TAB size TAB md5
#   path TAB d TAB mode
#   path TAB l TAB target
# A file's checksum is taken again only when its inode, size, modification or
# change time moved since an earlier snapshot of the same script (kept in
# $snapshot_cache); anything that writes to a file or changes its mode moves
# its change time.
snapshot() {
  out=$1
  shift
  : "${snapshot_cache:?snapshot needs snapshot_cache}"
  touch "$snapshot_cache"
  find "$@" -printf '%y\t%m\t%s\t%i:%s:%T@:%C@\t%p\t%l\n' >"$out.stat"
  awk -F'\t' '
    FILENAME == ARGV[1] { known[$1 "\t" $2] = 1; next }
    $1 == "f" && !(($4 "\t" $5) in known) { printf "%s%c", $5, 0 }' "$snapshot_cache" "$out.stat" |
    xargs -0 -r md5sum | awk -F'\t' '
      FILENAME == ARGV[1] { if ($1 == "f") key[$5] = $4; next }
      { sum = substr($0, 1, 32); path = substr($0, 35); print key[path] "\t" path "\t" sum }' \
      "$out.stat" - >>"$snapshot_cache"
  awk -F'\t' '
    FILENAME == ARGV[1] { sum[$1 "\t" $2] = $3; next }
    $1 == "f" { print $5 "\tf\t" $2 "\t" $3 "\t" sum[$4 "\t" $5]; next }
    $1 == "d" { print $5 "\td\t" $2; next }
    $1 == "l" { print $5 "\tl\t" $6; next }
    { print $5 "\t" $1 "\t" $2 }' "$snapshot_cache" "$out.stat" | LC_ALL=C sort >"$out"
  rm -f "$out.stat"
}
