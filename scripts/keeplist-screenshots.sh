#!/bin/sh
# Screenshots of the two keep-list windows, "Cookies Options" (frmcookie) and
# "URL Drop-List Options" (frmurl), with cookies and typed addresses in both of
# their lists and an entry of each list selected:
#
#   scripts/keeplist-screenshots.sh [--dpi N] [output folder]
#                                                    (default: build/screenshots)
#
# --dpi N photographs them at N dots per inch, as scripts/screenshots.sh does
# (keeplist-cookie-144dpi.png).
#
# The windows are opened by a small program compiled against the program's
# library (scripts/keeplist-preview.cpp), in a throwaway sandbox
# (scripts/wine-sandbox.sh) made for this run and deleted after it. Xvfb takes
# the first free display from $MURVANE_XVFB_DISPLAY (default 77) on. Builds
# the library into $MURVANE_BUILD_DIR (default build/).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/wine-sandbox.sh"
use_utf8_locale
build=${MURVANE_BUILD_DIR:-$top/build}
take_dpi_option "$@"
shift "$dpi_args"
shots=${1:-$build/screenshots}
suffix=${dpi:+-${dpi}dpi}
screen="$((1280 * ${dpi:-96} / 96))x$((800 * ${dpi:-96} / 96))"
"$top/scripts/setup-debian.sh"
cmake -S "$top" -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target murvane_lib murvane_data

screenshot_sandbox "$screen" "$dpi"

program="$WINEPREFIX/drive_c/Murvane"
mkdir -p "$program"
cp -r "$top/data/." "$program/"
profile=$(sandbox_profile)
user=${profile##*/}

# Cookies in the user's cookie folder, two of them kept.
cookies=$("$wine" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' /v Cookies 2>/dev/null |
  tr -d '\r' | sed -n 's/^ *Cookies *REG_EXPAND_SZ *%USERPROFILE%\\//p')
cookie_folder="$profile/$(printf '%s' "$cookies" | tr '\\' /)"
mkdir -p "$cookie_folder"
for site in bank.example news.example mail.example shop.example \
  a-very-long-subdomain.of-a-site-with-a-long-name.example weather.example; do
  printf 'session\n%s\n%s/\n1536\n2871563264\n30882014\n' \
    "$(printf '%s' "$site" | md5sum | cut -c1-24)" "$site" >"$cookie_folder/$user@$site[1].txt"
done
printf 'C:\\users\\%s\\%s\\%s@%s[1].txt\r\n' "$user" "$cookies" "$user" bank.example \
  "$user" "$cookies" "$user" a-very-long-subdomain.of-a-site-with-a-long-name.example >"$program/keepcook.dat"

# Typed addresses, two of them kept.
n=1
for url in http://mail.example.com/ https://www.bank.example/login \
  "https://news.example.org/2011/12/01/a-rather-long-article-address-that-runs-past-the-list.html" \
  http://weather.example.net/ http://shop.example/basket; do
  "$wine" reg add 'HKCU\Software\Microsoft\Internet Explorer\TypedURLs' /v "url$n" /d "$url" /f >/dev/null 2>&1
  n=$((n + 1))
done
printf 'http://mail.example.com/\r\nhttps://news.example.org/2011/12/01/a-rather-long-article-address-that-runs-past-the-list.html\r\n' \
  >"$program/keepurl.dat"

defines="-DWIN32_LEAN_AND_MEAN -DNOMINMAX -D_WIN32_WINNT=0x0601 -DWINVER=0x0601 -D_WIN32_IE=0x0800 -DSTRICT"
x86_64-w64-mingw32-g++-posix -std=c++20 -O1 $defines -I"$top/src" -o "$program/keeplist-preview.exe" \
  "$top/scripts/keeplist-preview.cpp" "$build/libmurvane_lib.a" -static -lshlwapi -lshell32 \
  -lcomctl32 -lcomdlg32 -lole32 -loleaut32 -luuid -lwinmm -lgdi32 -luser32 -ladvapi32 -lversion
build_screenshot_driver "$top"

# Sites to keep, as users leave the list: a byte-order mark, a blank line, a
# duplicate in other letters.
printf '\357\273\277mail.example.com\r\n\r\n.bank.example\r\nMail.Example.com\r\n.github.com\r\n' >"$program/keepsite.dat"

for which in cookie url sites; do
  case $which in
    cookie) class=MurvaneFrmcookie ;;
    url) class=MurvaneFrmurl ;;
    sites) class=MurvaneFrmsites ;;
  esac
  (cd "$program" && "$wine" explorer "/desktop=Murvane,$screen" 'C:\Murvane\keeplist-preview.exe' "$which" 'C:\Murvane' >/dev/null 2>&1 &)
  driver wait "$class" 60
  sleep 2
  grab_screen keeplist-preview.exe "$work/screen.png"
  convert "$work/screen.png" -crop "$(driver rect "$class" | tr -d '\r')" +repage "$shots/keeplist-$which$suffix.png"
  echo "$shots/keeplist-$which$suffix.png"
  driver post "$class" 16 0 0   # WM_CLOSE, as the title bar's button
  driver gone "$class" 10
done
