#!/bin/sh
# scripts/run.sh without a display, when its screenshot cannot be taken: a
# "convert" and "import" first on the PATH that are not ImageMagick's, then
# ones that say they are and fail. Each time the run warns, Murvane keeps
# running until MURVANE_RUN_SECONDS is over, and the run ends 0. A folder of this test
# stands in for the host's $HOME, where the sandbox is made.
#   run_screenshot.sh <murvane-cli.exe> <wine-run.sh> <scratch folder>
set -eu
export LANG=C.UTF-8 LC_ALL=C.UTF-8
cli=$1 scratch=$3
top=$(cd "$(dirname "$0")/../.." && pwd)
bin=$(cd "$(dirname "$cli")" && pwd)
[ -f "$bin/murvane.exe" ] || { echo "SKIP: no murvane.exe beside $cli"; exit 0; }
command -v Xvfb >/dev/null 2>&1 || { echo "FAIL: Xvfb is missing" >&2; exit 1; }
rm -rf "$scratch"
mkdir -p "$scratch/stand-in"
scratch=$(cd "$scratch" && pwd)
fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }

export HOME="$scratch/host-home" XDG_DATA_HOME="$scratch/host-home/.local/share"
unset DISPLAY WINEPREFIX MURVANE_WINE_ROOT
prefix=$XDG_DATA_HOME/murvane/prefix
cleanup() {
  status=$?
  WINEPREFIX="$prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$scratch"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# run_with <what convert -version prints>: run.sh with that stand-in for
# ImageMagick's convert and import first on the PATH; every other call of
# them fails.
run_with() {
  for tool in convert import; do
    printf '#!/bin/sh\n[ "${1:-}" = -version ] && { echo "%s"; exit 0; }\necho "stand-in %s: no" >&2\nexit 1\n' \
      "$1" "$tool" >"$scratch/stand-in/$tool"
    chmod +x "$scratch/stand-in/$tool"
  done
  status=0
  # A first start makes the sandbox's prefix; on a loaded machine that and
  # the window can take longer than an interactive user is made to wait.
  PATH="$scratch/stand-in:$PATH" MURVANE_RUN_BIN=$bin MURVANE_RUN_SECONDS=15 MURVANE_WINDOW_WAIT=240 \
    "$top/scripts/run.sh" >"$scratch/out.txt" 2>"$scratch/err.txt" || status=$?
  [ "$status" -eq 0 ] || fail "run.sh ended $status with convert saying \"$1\": $(cat "$scratch/err.txt")"
  grep -q '^Murvane ran for 15 seconds; stopping it\.$' "$scratch/out.txt" ||
    fail "Murvane did not keep running with convert saying \"$1\": $(cat "$scratch/out.txt" "$scratch/err.txt")"
  grep -q 'warning' "$scratch/err.txt" || fail "no warning with convert saying \"$1\""
}
run_with "Version: 1.0 of some other convert"
grep -q "ImageMagick's convert" "$scratch/err.txt" || fail "the warning does not name ImageMagick"
run_with "Version: ImageMagick 6.9.11-60 Q16 x86_64"
grep -q 'the screenshot failed' "$scratch/err.txt" || fail "the warning does not say the grab failed"
echo "run screenshot: ok"
