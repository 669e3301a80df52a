#!/bin/sh
# The installer and the portable zip, end to end, in a Wine prefix of this
# test's own:
#   - a silent installation puts the program folder (the zip's contents, byte
#     for byte, and the uninstaller) at %LOCALAPPDATA%\Programs\Murvane, the
#     two Start-menu shortcuts, and the per-user uninstall key with its values;
#   - the installed console program lists the tracks, writes its selection in
#     the program folder, and cleans a prepared trace;
#   - a silent uninstallation with /KEEPSETTINGS removes everything but the
#     user's files in the program folder (Search and Erase's store goes), and
#     a new installation keeps them as they were;
#   - links in the program folder (plus-in a host symlink to a folder outside
#     the prefix, links inside a real plus-in, prisd.dat and skins links) are
#     left by a silent uninstallation, with and without /KEEPSETTINGS, and
#     every file behind them stays as it was;
#   - with Murvane running (x11 driver on a private Xvfb, where processes
#     share one desktop), a silent uninstallation asks it to exit and it ends
#     by itself; the program folder, the shortcuts, the uninstall key, the Run
#     value and Search and Erase's key are gone;
#   - nothing outside the prefix changed: a folder of the test stands in for
#     the host's home.
#   install.sh <setup.exe> <portable.zip> <wine-run.sh> <scratch folder>
set -eu
setup=$1 zip=$2 wine_run=$3 scratch=$4
absolute() { printf '%s/%s\n' "$(cd "$(dirname "$1")" && pwd)" "$(basename "$1")"; }
setup=$(absolute "$setup") zip=$(absolute "$zip") wine_run=$(absolute "$wine_run")
top=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$scratch"
mkdir -p "$scratch"
scratch=$(cd "$scratch" && pwd)
fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }
export LANG=C.UTF-8 LC_ALL=C.UTF-8
version=$(basename "$setup" | sed -n 's/^Murvane-\(.*\)-setup\.exe$/\1/p')
[ -n "$version" ] || fail "no version in the installer's name $setup"

# The stand-in for the host's home: Wine gets a home of its own from
# wine-run.sh, so nothing here may change.
host=$scratch/host-home
mkdir -p "$host/Desktop" "$host/.local/share/applications" "$host/.config/menus"
for canary in canary.txt Desktop/canary.txt .local/share/applications/canary.desktop; do
  printf 'host file %s\n' "$canary" >"$host/$canary"
done
export HOME="$host" XDG_DATA_HOME="$host/.local/share" XDG_CONFIG_HOME="$host/.config"
find "$host" | LC_ALL=C sort >"$scratch/host-before.txt"
find "$host" -type f | LC_ALL=C sort | xargs md5sum >>"$scratch/host-before.txt"

export MURVANE_WINE_ROOT="$scratch/wine"
root=$MURVANE_WINE_ROOT
export WINEPREFIX="$root/prefix"
xvfb_pid=""
app_pid=""
cleanup() {
  status=$?
  [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null || true
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  # A failed run leaves its prefix to look at.
  [ "$status" -ne 0 ] || rm -rf "$scratch"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

wine_tool() { "$wine_run" --builtin "$@"; }
# An NSIS uninstaller copies itself to %TEMP% and runs from there, so the
# program it was started as ends at once; the work is done when the prefix
# has no process left.
wait_for_wine() {
  timeout 120 /usr/lib/wine/wineserver -w || fail "Wine programs still running after two minutes"
}

# The installer does its work in its own process.
install_silently() {
  "$wine_run" "$setup" /S || fail "the silent installation ended with $?"
}

# --- Silent installation ----------------------------------------------------
install_silently
user=$(ls "$WINEPREFIX/drive_c/users" | grep -vx Public | head -n 1)
profile=$WINEPREFIX/drive_c/users/$user
program=$profile/AppData/Local/Programs/Murvane
win_program="C:\\users\\$user\\AppData\\Local\\Programs\\Murvane"
menu="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Murvane"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Murvane'

# The program folder is the zip's folder, file for file, and the uninstaller.
mkdir "$scratch/portable"
(cd "$scratch/portable" && cmake -E tar xf "$zip")
[ "$(ls "$scratch/portable")" = Murvane ] || fail "the zip holds more than a Murvane folder"
for file in murvane.exe murvane-cli.exe Tessaly.exe help.html License.txt Ext.txt skins/frmmain.skn \
  Sounds/Message.wav plus-in/Quillnote.ppe; do
  [ -f "$scratch/portable/Murvane/$file" ] || fail "$file is not in the zip"
done
[ -f "$program/uninstall.exe" ] || fail "no uninstaller in $program"
diff -r -x uninstall.exe "$scratch/portable/Murvane" "$program" >"$scratch/diff.txt" ||
  fail "the installed folder is not the zip's: $(cat "$scratch/diff.txt")"

# The shortcuts: the program and its help.
lnk_target() { tr -d '\000' <"$1" | grep -a -o -i "$2" | head -n 1; }
[ -n "$(lnk_target "$menu/Murvane.lnk" 'Murvane\\murvane.exe')" ] ||
  fail "no shortcut to murvane.exe in $menu: $(ls "$menu" 2>&1)"
[ -n "$(lnk_target "$menu/Murvane Help.lnk" 'Murvane\\help.html')" ] ||
  fail "no shortcut to help.html in $menu: $(ls "$menu" 2>&1)"

# The uninstall key, value by value.
wine_tool reg query "$uninstall_key" | tr -d '\r' >"$scratch/key.txt" || fail "no uninstall key"
value() { sed -n "s/^    $1    REG_[A-Z]*    //p" "$scratch/key.txt"; }
check_value() {
  [ "$(value "$1")" = "$2" ] || fail "$1 is '$(value "$1")', not '$2': $(cat "$scratch/key.txt")"
}
check_value DisplayName Murvane
check_value DisplayVersion "$version"
check_value Publisher Murvane
check_value DisplayIcon "$win_program\\murvane.exe,0"
check_value InstallLocation "$win_program"
check_value UninstallString "\"$win_program\\uninstall.exe\""
check_value QuietUninstallString "\"$win_program\\uninstall.exe\" /S"
check_value NoModify 0x1
check_value NoRepair 0x1
size=$(($(value EstimatedSize)))
actual=$(du -sk "$program" | cut -f1)
[ "$size" -ge $((actual / 2)) ] && [ "$size" -le $((actual * 2)) ] ||
  fail "EstimatedSize $size KB for a folder of $actual KB"

# --- The installed console program ------------------------------------------
cli() { wine_tool "$win_program\\murvane-cli.exe" "$@" | tr -d '\r'; }
cli list >"$scratch/list.txt"
[ "$(wc -l <"$scratch/list.txt")" -eq 140 ] || fail "list: $(cat "$scratch/list.txt")"
grep -q "$(printf '\t')1\$" "$scratch/list.txt" && fail "a fresh installation selects tracks"
cli select WINDOWS.temp >/dev/null || fail "select in the installed folder"
tr -d '\r' <"$program/prisd.dat" | grep -qx 'temp=1' || fail "the selection is not in the program folder's prisd.dat"
temp=$profile/Temp
mkdir -p "$temp"
printf 'trace\n' >"$temp/murvane-install-trace.tmp"
cli clean >"$scratch/clean.txt"
head -n 1 "$scratch/clean.txt" | grep -qx "Windows Temp$(printf '\t')Done" ||
  fail "clean: $(cat "$scratch/clean.txt")"
[ ! -e "$temp/murvane-install-trace.tmp" ] || fail "the pass left the trace"

# --- Keeping the settings -----------------------------------------------------
printf '*.bak\r\n' >>"$program/Ext.txt"
printf '.example.com\r\n' >"$program/keepsite.dat"
cp "$program/prisd.dat" "$program/Ext.txt" "$scratch/"
wine_tool reg add 'HKCU\Software\VB and VBA Program Settings\Quorvel\General' /v Warn /d 1 /f \
  >/dev/null
wine_tool "$win_program\\uninstall.exe" /S /KEEPSETTINGS || fail "the uninstaller ended with $?"
wait_for_wine
kept=$(cd "$program" 2>/dev/null && find . -type f | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
[ "$kept" = "Ext.txt keepsite.dat plus-in/Quillnote.ppe prisd.dat " ] ||
  fail "kept in the program folder: '$kept', not the user's files alone"
[ ! -e "$menu" ] || fail "the shortcuts stayed: $(ls "$menu")"
wine_tool reg query "$uninstall_key" >/dev/null 2>&1 && fail "the uninstall key stayed"
wine_tool reg query 'HKCU\Software\VB and VBA Program Settings\Quorvel' >/dev/null 2>&1 &&
  fail "Search and Erase's store stayed: it goes with the program, settings kept or not"

install_silently
cmp -s "$program/prisd.dat" "$scratch/prisd.dat" || fail "a new installation changed prisd.dat"
cmp -s "$program/Ext.txt" "$scratch/Ext.txt" || fail "a new installation wrote over Ext.txt"
[ -f "$program/murvane.exe" ] && [ -f "$menu/Murvane.lnk" ] || fail "the new installation is incomplete"

# --- Links in the program folder ---------------------------------------------
# The uninstaller removes only what really lies in the program folder: a link
# stays, and so does everything behind it. The targets lie outside the
# prefix, where Wine shows them as \\?\unix\... paths.
outside=$scratch/outside
snapshot() {
  (cd "$outside" && find . | LC_ALL=C sort && find . -type f | LC_ALL=C sort | xargs md5sum)
}
make_outside() {
  rm -rf "$outside"
  mkdir -p "$outside/plugins/sub" "$outside/folder/deeper" "$outside/skins"
  printf '[Switch]\r\nEnabled=1\r\n' >"$outside/plugins/Other.ppe"
  printf 'behind the plug-in link\r\n' >"$outside/plugins/sub/data.txt"
  printf 'behind a folder link\r\n' >"$outside/folder/inner.txt"
  printf 'deeper\r\n' >"$outside/folder/deeper/deep.txt"
  printf 'a file link\r\n' >"$outside/file.ppe"
  printf '[Options]\r\nexit=0\r\n' >"$outside/prisd.dat"
  printf 'not the shipped skin\r\n' >"$outside/skins/frmmain.skn"
  # An empty folder: under Wine, RemoveDirectory of a link to one removes it.
  mkdir "$outside/empty"
}
# install_with_links <case>: a new installation, then the case's links.
install_with_links() {
  install_silently
  make_outside
  rm -f "$program/prisd.dat"
  ln -s "$outside/prisd.dat" "$program/prisd.dat"
  case $1 in
    plus-in-link)
      rm -rf "$program/plus-in"
      ln -s "$outside/plugins" "$program/plus-in"
      rm -rf "$program/skins"
      ln -s "$outside/skins" "$program/skins"
      ln -s "$outside/empty" "$program/Sounds/empty-link"
      ;;
    links-inside)
      mkdir -p "$program/plus-in/nested"
      printf 'own\r\n' >"$program/plus-in/nested/own.txt"
      ln -s "$outside/file.ppe" "$program/plus-in/Linked.ppe"
      ln -s "$outside/folder" "$program/plus-in/folder-link"
      ln -s "$outside/empty" "$program/plus-in/nested/empty-link"
      ;;
  esac
  snapshot >"$scratch/outside-before.txt"
}
for case in plus-in-link:/KEEPSETTINGS plus-in-link: links-inside: links-inside:/KEEPSETTINGS; do
  links=${case%%:*} keep=${case#*:}
  install_with_links "$links"
  wine_tool "$win_program\\uninstall.exe" /S $keep || fail "$case: the uninstaller ended with $?"
  wait_for_wine
  snapshot >"$scratch/outside-after.txt"
  cmp -s "$scratch/outside-before.txt" "$scratch/outside-after.txt" ||
    fail "$case: files behind links changed: $(diff "$scratch/outside-before.txt" "$scratch/outside-after.txt")"
  [ -L "$program/prisd.dat" ] || fail "$case: the prisd.dat link is gone"
  [ ! -e "$program/murvane.exe" ] && [ ! -e "$program/murvane-cli.exe" ] &&
    [ ! -e "$program/uninstall.exe" ] || fail "$case: the program stayed: $(ls "$program")"
  case $links in
    plus-in-link)
      [ -L "$program/plus-in" ] && [ -L "$program/skins" ] && [ -L "$program/Sounds/empty-link" ] ||
        fail "$case: a link is gone: $(ls -lR "$program")"
      [ ! -e "$program/Sounds/Message.wav" ] || fail "$case: the sound stayed"
      ;;
    links-inside)
      [ -L "$program/plus-in/Linked.ppe" ] && [ -L "$program/plus-in/folder-link" ] &&
        [ -L "$program/plus-in/nested/empty-link" ] || fail "$case: a link is gone: $(ls -lR "$program")"
      if [ -z "$keep" ]; then
        [ ! -e "$program/plus-in/Quillnote.ppe" ] && [ ! -e "$program/plus-in/nested/own.txt" ] ||
          fail "$case: the plug-in folder's own files stayed: $(ls -lR "$program/plus-in")"
      else
        [ -f "$program/plus-in/Quillnote.ppe" ] && [ -f "$program/plus-in/nested/own.txt" ] ||
          fail "$case: kept plug-ins are gone: $(ls -lR "$program/plus-in")"
      fi
      ;;
  esac
  if [ -z "$keep" ]; then
    [ ! -e "$program/Ext.txt" ] || fail "$case: Ext.txt stayed"
  else
    [ -f "$program/Ext.txt" ] || fail "$case: Ext.txt was not kept"
  fi
  # The links go the way a user would take them out, from the host.
  rm -rf "$program"
done
install_silently

# --- Uninstalling while Murvane runs ------------------------------------------
# Under the "null" driver every process has a desktop of its own and the
# uninstaller could not see Murvane's window; the x11 driver on a private
# Xvfb gives them one desktop.
. "$top/scripts/wine-sandbox.sh"
start_xvfb 1024x768
wine_tool reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d x11 /f >/dev/null
wine_tool reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' /v Murvane \
  /d "\"$win_program\\murvane.exe\" min" /f >/dev/null
# Wine as wine-run.sh starts it (its own home and XDG folders, C:\ as the
# working folder), with the display; the host's home is left to the canary.
export HOME="$root/home" XDG_DATA_HOME="$root/xdg/data" XDG_CONFIG_HOME="$root/xdg/config" \
  XDG_CACHE_HOME="$root/xdg/cache" XDG_RUNTIME_DIR="$root/xdg/runtime" WINEDEBUG=-all \
  WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# The desktop is made by the first program of a Wine session, with the driver
# of that moment: the x11 one needs a session of its own.
wait_for_wine
rm -f "$WINEPREFIX/dosdevices/z:"
# The user's lists go with the program (and what a cut-short rewrite left).
printf '.example.com\r\n' >"$program/keepsite.dat"
printf 'mail.example.com\r\n' >"$program/keepsite.dat.new"
cd "$WINEPREFIX/drive_c"
# The Unix process is the Windows process itself: its exit code is Murvane's.
/usr/lib/wine/wine64 "$win_program\\murvane.exe" >/dev/null 2>&1 &
app_pid=$!
# The main window is made, hidden, while the start window shows; once its
# caption is on the display, the uninstaller can find it.
shown=
for _ in $(seq 1 300); do
  if xwininfo -root -tree 2>/dev/null | grep -q '"Murvane V'; then
    shown=1
    break
  fi
  kill -0 "$app_pid" 2>/dev/null || fail "Murvane ended before its main window showed"
  sleep 0.1
done
[ -n "$shown" ] || fail "Murvane's main window did not show within 30 s"
/usr/lib/wine/wine64 "$win_program\\uninstall.exe" /S || fail "the uninstaller ended with $?"
# Murvane ends through its exit procedure (exit code 0), never by force.
for _ in $(seq 1 300); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "Murvane is still running 30 s after the uninstaller started"
app_status=0
wait "$app_pid" || app_status=$?
app_pid=""
[ "$app_status" -eq 0 ] || fail "Murvane ended with $app_status, not by its own exit"
wait_for_wine

[ ! -e "$program" ] || fail "the program folder stayed: $(find "$program")"
[ ! -e "$menu" ] || fail "the shortcuts stayed: $(ls "$menu")"
for key in "$uninstall_key" 'HKCU\Software\VB and VBA Program Settings\Quorvel'; do
  wine_tool reg query "$key" >/dev/null 2>&1 && fail "$key stayed"
done
wine_tool reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' /v Murvane \
  >/dev/null 2>&1 && fail "the Run value stayed"

# --- The host ---------------------------------------------------------------
find "$host" | LC_ALL=C sort >"$scratch/host-after.txt"
find "$host" -type f | LC_ALL=C sort | xargs md5sum >>"$scratch/host-after.txt"
cmp -s "$scratch/host-before.txt" "$scratch/host-after.txt" ||
  fail "the host's files changed: $(diff "$scratch/host-before.txt" "$scratch/host-after.txt")"
echo "install: ok"
