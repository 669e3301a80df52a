# Shell functions shared by the scripts that run Murvane under Wine outside
# the test harness (run.sh, screenshots.sh). Sourced, not run:
#   . "$top/scripts/wine-sandbox.sh"
#
# A sandbox is a Wine prefix that cannot reach the host's files: no drive
# letter but C:, the profile's shell folders (Documents, Desktop, ...) real
# folders instead of links into the host's home, and Wine's HOME and XDG
# folders inside the prefix, so its recycle bin (the XDG trash) is the
# prefix's own. Wine puts the drive and the links back whenever it updates a
# prefix, so sandbox_prepare checks every time.

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

# Wine maps Windows file names to Unix names through the locale; under the
# POSIX locale of a bare system, names outside ASCII are lost.
use_utf8_locale() {
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
}

# Points Wine and everything it starts at the sandbox in <prefix>. HOME is
# changed too, so read what you need from the caller's HOME first.
sandbox_env() {  # prefix
  export WINEPREFIX="$1"
  unix_side="$1/murvane-sandbox"
  export HOME="$unix_side/home"
  export XDG_DATA_HOME="$unix_side/data" XDG_CONFIG_HOME="$unix_side/config"
  export XDG_CACHE_HOME="$unix_side/cache" XDG_RUNTIME_DIR="$unix_side/runtime"
  export WINEDEBUG=-all
  # No Mono or Gecko installer dialogs, no menu entries or file associations
  # written to the host's desktop.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  unset WAYLAND_DISPLAY
}

# Whether Wine would update the prefix at its next start (a new Wine version):
# it compares the prefix's stamp (digits and a line end, or "disable") with
# the time of its own wine.inf.
sandbox_outdated() {
  inf=/usr/share/wine/wine.inf
  [ -f "$inf" ] || return 0
  stamp=$(tr -d '\r\n' <"$WINEPREFIX/.update-timestamp" 2>/dev/null || true)
  [ "$stamp" != disable ] && [ "$stamp" != "$(stat -c %Y "$inf")" ]
}

# Takes away what reaches the host: every drive letter but C: (Z: is the
# host's root), and every link below drive_c (the shell folders and Templates
# link into HOME), each replaced by an empty real folder. Only the links go,
# never what they point to.
sandbox_seal() {
  for device in "$WINEPREFIX"/dosdevices/*; do
    case ${device##*/} in
      c:) ;;
      ?: | ?::) rm -f "$device" ;;
    esac
  done
  find "$WINEPREFIX/drive_c" -type l | while read -r link; do
    if [ -d "$link" ]; then
      rm -f "$link"
      mkdir -p "$link"
    else
      rm -f "$link"
    fi
  done
}

# Makes the prefix when it is missing, updates it when Wine asks for it, and
# seals it. One caller at a time: a second run waits for the first.
sandbox_prepare() {
  mkdir -p "$WINEPREFIX" "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" \
    "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      echo "Making the Wine prefix $WINEPREFIX (a minute at most, once)..."
      "$wine" wineboot -i >/dev/null 2>&1 || true
      "$wineserver" -w
    elif sandbox_outdated; then
      echo "Updating the Wine prefix $WINEPREFIX for this Wine..."
      "$wine" wineboot -u >/dev/null 2>&1 || true
      "$wineserver" -w
    fi
    sandbox_seal
  ) 9>"$WINEPREFIX/murvane-sandbox/lock"
}

# The Unix path of the prefix's user profile (drive_c/users/<name>).
sandbox_profile() {
  for user_dir in "$WINEPREFIX"/drive_c/users/*; do
    [ "${user_dir##*/}" = Public ] && continue
    [ -d "$user_dir" ] && { printf '%s\n' "$user_dir"; return 0; }
  done
  echo "no user profile in $WINEPREFIX/drive_c/users" >&2
  return 1
}

# Starts Xvfb on the first free display from $MURVANE_XVFB_DISPLAY (default
# 77) on, and exports DISPLAY. Sets xvfb_pid; the caller stops it.
start_xvfb() {  # [WIDTHxHEIGHT]
  display=${MURVANE_XVFB_DISPLAY:-77}
  display=${display#:}
  tries=0
  while [ "$tries" -lt 50 ]; do
    if [ ! -e "/tmp/.X$display-lock" ] && [ ! -e "/tmp/.X11-unix/X$display" ]; then
      Xvfb ":$display" -screen 0 "${1:-1280x800}x24" -nolisten tcp >/dev/null 2>&1 &
      xvfb_pid=$!
      waited=0
      # Another script may have taken the display in the meantime: then this
      # Xvfb ends at once and the next number is tried.
      while kill -0 "$xvfb_pid" 2>/dev/null && [ "$waited" -lt 100 ]; do
        if [ -e "/tmp/.X11-unix/X$display" ]; then
          export DISPLAY=":$display"
          return 0
        fi
        sleep 0.1
        waited=$((waited + 1))
      done
      kill "$xvfb_pid" 2>/dev/null || true
      xvfb_pid=""
    fi
    display=$((display + 1))
    tries=$((tries + 1))
  done
  echo "no free X display for Xvfb" >&2
  return 1
}

# Waits until a window whose title is <title> is viewable on $DISPLAY.
wait_for_window() {  # title seconds
  end=$(($(date +%s) + $2))
  while [ "$(date +%s)" -lt "$end" ]; do
    for id in $(xwininfo -root -tree 2>/dev/null | grep -F "\"$1\"" | awk '{ print $1 }'); do
      xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && return 0
    done
    sleep 0.2
  done
  return 1
}

# A picture of the screen as the user sees it, read straight from the
# screen with ImageMagick's import. Not xwd: Wine gives its windows a
# colormap of their own, and xwd, which then reads each window through its
# colormap, returned a window lying over another of the same program as
# black (the settings window's pop-ups) although the screen showed it
# painted. <program> (its X class) is kept for the callers; the whole screen
# is read.
grab_screen() {  # program output.png
  rm -f "$2"
  import -silent -window root "$2" 2>/dev/null || return 1
  [ -s "$2" ]
}

# "--dpi N" at the head of a screenshot script's arguments: sets dpi (empty
# without the option) and dpi_args, how many arguments it took, for the
# caller to shift.
take_dpi_option() {  # "$@"
  dpi="" dpi_args=0
  [ "${1:-}" = --dpi ] || return 0
  dpi=${2:?--dpi needs a number of dots per inch}
  case $dpi in
    *[!0-9]* | "") echo "--dpi needs a number, not $dpi" >&2; exit 2 ;;
  esac
  dpi_args=2
}

# A screenshot run's throwaway sandbox on a virtual display of <screen>: sets
# work (a scratch folder, deleted at exit) and makes $shots absolute; starts
# Xvfb and a prefix in which every program opens on the one virtual desktop
# "Murvane", which draws the frames and the notification area, at <dpi> dots
# per inch when one is given. At exit only this run's wineserver and Xvfb are
# stopped.
screenshot_sandbox() {  # WIDTHxHEIGHT [dpi]
  work=$(mktemp -d)
  mkdir -p "$shots"
  shots=$(cd "$shots" && pwd)
  sandbox_env "$work/prefix"
  xvfb_pid=""
  trap screenshot_sandbox_end EXIT
  trap 'exit 1' INT TERM HUP
  start_xvfb "$1"
  sandbox_prepare
  printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]\r\n"Desktop"="Murvane"\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\r\n"Murvane"="%s"\r\n' "$1" >"$WINEPREFIX/drive_c/desktop.reg"
  "$wine" regedit /S 'C:\desktop.reg' >/dev/null 2>&1
  "$wineserver" -w
  # Wine 8 reads LogPixels here first (the machine's value under
  # HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts
  # only when the user has none).
  if [ -n "${2:-}" ]; then
    "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$2" /f >/dev/null 2>&1
    "$wineserver" -w
  fi
}

screenshot_sandbox_end() {
  # This run's wineserver only: WINEPREFIX is the throwaway prefix.
  "$wineserver" -k 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}

# The helper that clicks for a user (scripts/screenshot-driver.cpp), built
# into the screenshot sandbox's drive C:; driver <verb> ... runs it there.
build_screenshot_driver() {  # source folder
  x86_64-w64-mingw32-g++-posix -O1 -static -o "$WINEPREFIX/drive_c/driver.exe" \
    "$1/scripts/screenshot-driver.cpp" -luser32
}
driver() { "$wine" 'C:\driver.exe' "$@"; }

# The screen into <file.png>, cropped to the windows of the classes named
# (the whole screen without any, or when they cannot be found); prints the
# file's name.
shoot_to() {  # file.png [window classes]
  out=$1
  shift
  geometry=""
  [ $# -eq 0 ] || geometry=$(driver rect "$@" | tr -d '\r') || geometry=""
  grab_screen murvane.exe "$work/screen.png"
  if [ -n "$geometry" ]; then
    convert "$work/screen.png" -crop "$geometry" +repage "$out"
  else
    cp "$work/screen.png" "$out"
  fi
  echo "$out"
}
