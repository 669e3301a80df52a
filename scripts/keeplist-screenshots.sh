#!/bin/sh
# Screenshots of the two keep-list windows, "Cookies Options" (frmcookie) and
# "URL Drop-List Options" (frmurl), with entries in both of their lists, in a
# virtual display (Xvfb, Wine's virtual desktop):
#
#   scripts/keeplist-screenshots.sh [output folder]   (default: build/screenshots)
#
# The windows are opened by a small program compiled against the program's
# library (scripts/keeplist-preview.cpp), in a throwaway Wine prefix with its
# own HOME and no Z: drive, made for this run and deleted after it. The
# display is $MURVANE_DISPLAY when set, else the first free one from :77.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${MURVANE_BUILD_DIR:-$top/build}
shots=${1:-$build/screenshots}
"$top/scripts/setup-debian.sh"
cmake -S "$top" -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target murvane_lib murvane_data

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
work=$(mktemp -d)
mkdir -p "$shots"
shots=$(cd "$shots" && pwd)

export LANG=C.UTF-8 LC_ALL=C.UTF-8
export WINEPREFIX="$work/prefix"
export HOME="$work/home"
export XDG_DATA_HOME="$work/xdg/data" XDG_CONFIG_HOME="$work/xdg/config"
export XDG_CACHE_HOME="$work/xdg/cache" XDG_RUNTIME_DIR="$work/xdg/runtime"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

xvfb_pid=""
cleanup() {
  WINEPREFIX="$work/prefix" "$wineserver" -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

if [ -n "${MURVANE_DISPLAY:-}" ]; then
  display=${MURVANE_DISPLAY#:}
else
  display=77
  while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
fi
Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
sleep 1

echo "Making a Wine prefix for the run..."
"$wine" wineboot -i >/dev/null 2>&1 || true
"$wineserver" -w
printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]\r\n"Desktop"="Murvane"\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\r\n"Murvane"="1280x800"\r\n' >"$work/desktop.reg"
"$wine" regedit /S "$work/desktop.reg" >/dev/null 2>&1
"$wineserver" -w
rm -f "$WINEPREFIX/dosdevices/z:"

program="$WINEPREFIX/drive_c/Murvane"
mkdir -p "$program"
cp -r "$top/data/." "$program/"
user=$(ls "$WINEPREFIX/drive_c/users" | grep -vx Public | head -n 1)

# Cookies in the user's cookie folder, two of them kept.
cookies_value=$("$wine" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' /v Cookies 2>/dev/null |
  tr -d '\r' | sed -n 's/^ *Cookies *REG_EXPAND_SZ *%USERPROFILE%\\//p')
cookies_win="C:\\users\\$user\\$cookies_value"
cookies_unix="$WINEPREFIX/drive_c/users/$user/$(printf '%s' "$cookies_value" | tr '\\' /)"
mkdir -p "$cookies_unix"
for site in bank.example news.example mail.example shop.example \
  a-very-long-subdomain.of-a-site-with-a-long-name.example weather.example; do
  printf 'session\n%s\n%s/\n1536\n2871563264\n30882014\n' "$(echo "$site" | md5sum | cut -c1-24)" "$site" \
    >"$cookies_unix/$user@$site[1].txt"
done
printf '%s\r\n%s\r\n' "$cookies_win\\$user@bank.example[1].txt" \
  "$cookies_win\\$user@a-very-long-subdomain.of-a-site-with-a-long-name.example[1].txt" \
  >"$program/keepcook.dat"

# Typed addresses, two of them kept.
typed='HKCU\Software\Microsoft\Internet Explorer\TypedURLs'
n=1
for url in http://mail.example.com/ https://www.bank.example/login \
  "https://news.example.org/2011/12/01/a-rather-long-article-address-that-runs-past-the-list.html" \
  http://weather.example.net/ http://shop.example/basket; do
  "$wine" reg add "$typed" /v "url$n" /d "$url" /f >/dev/null 2>&1
  n=$((n + 1))
done
printf 'http://mail.example.com/\r\nhttps://news.example.org/2011/12/01/a-rather-long-article-address-that-runs-past-the-list.html\r\n' \
  >"$program/keepurl.dat"

defines="-DWIN32_LEAN_AND_MEAN -DNOMINMAX -D_WIN32_WINNT=0x0601 -DWINVER=0x0601 -D_WIN32_IE=0x0800 -DSTRICT"
x86_64-w64-mingw32-g++-posix -std=c++20 -O1 $defines -I"$top/src" -o "$program/keeplist-preview.exe" \
  "$top/scripts/keeplist-preview.cpp" "$build/libmurvane_lib.a" -static -lshlwapi -lshell32 \
  -lcomctl32 -lcomdlg32 -lole32 -loleaut32 -luuid -lwinmm -lgdi32 -luser32 -ladvapi32 -lversion
x86_64-w64-mingw32-g++-posix -O1 -static -o "$WINEPREFIX/drive_c/driver.exe" "$top/scripts/screenshot-driver.cpp" -luser32
driver() { "$wine" 'C:\driver.exe' "$@"; }

# Each window is grabbed on its own and laid over the screen (see screenshots.sh).
grab_screen() {
  xwd -root -silent | convert xwd:- "$work/screen.png"
  xwininfo -root -tree | grep '"keeplist-preview.exe"' | tac |
    sed -n 's/^ *\(0x[0-9a-f]*\) .* \([0-9]*x[0-9]*+-*[0-9]*+-*[0-9]*\) .*/\1 \2/p' |
    while read -r id geometry; do
      size=${geometry%%+*}
      [ "$size" = "1x1" ] && continue
      offset=${geometry#"$size"}
      xwd -id "$id" -silent | convert xwd:- "$work/window.png" || continue
      convert "$work/screen.png" "$work/window.png" -geometry "$offset" -composite "$work/screen.png"
    done
}

shoot() {  # shoot <name> <window class>
  grab_screen
  geometry=$(driver rect "$2" | tr -d '\r')
  convert "$work/screen.png" -crop "$geometry" +repage "$shots/$1.png"
  echo "$shots/$1.png"
}

for which in cookie url; do
  case $which in
    cookie) class=MurvaneFrmcookie ;;
    url) class=MurvaneFrmurl ;;
  esac
  (cd "$program" && "$wine" explorer /desktop=Murvane,1280x800 "C:\\Murvane\\keeplist-preview.exe" "$which" 'C:\Murvane' >/dev/null 2>&1 &)
  driver wait "$class" 60
  sleep 2
  shoot "keeplist-$which" "$class"
  driver post "$class" 16 0 0   # WM_CLOSE
  driver gone "$class" 10
done
