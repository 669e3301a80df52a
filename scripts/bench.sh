#!/bin/sh
# Times the erasure operations under Wine against "cmd /c del /s /q" and the
# host's own rm -rf, on trees built from the host and synced before each
# measurement, the methods interleaved round by round in one run.
#
#   scripts/bench.sh [--rounds R] [--files N] [--baseline DIR] [--cache N]
#
# --files N     files per tree (default 20000): 100 per folder, in folders
#               two, nine and ten wide, as many top folders as N needs
# --rounds R    rounds (default 3); each figure is the median, with the
#               lowest and highest beside it
# --baseline D  a second build folder (one built from older code) whose
#               erase_bench.exe and murvane-cli.exe are timed beside this one's
# --cache N     instead: one browser cache of N files in one folder (Chrome's
#               Cache), timed with murvane-cli preview and clean against del
#               and a bare listing of the folder, with each process's peak
#               memory
#
# On a virtual machine, start it with "taskset -c 0": each request to Wine's
# server wakes the other process, and waking an idle virtual CPU costs more
# than the request (docs/benchmarks.md).
#
# Every tree is checked afterwards: what an operation must leave is counted
# from the host. Runs in a prefix of its own (build/bench-wine), made fresh.
# MURVANE_BUILD_DIR chooses the build folder (default build/).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
# Wine maps Windows file names to Unix names through the locale.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
build=${MURVANE_BUILD_DIR:-$top/build}
rounds=3 files=20000 baseline= cache=
while [ $# -gt 0 ]; do
  case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --files) files=$2; shift 2 ;;
    --baseline) baseline=$(cd "$2" && pwd); shift 2 ;;
    --cache) cache=$2; shift 2 ;;
    *) echo "usage: bench.sh [--rounds R] [--files N] [--baseline DIR] [--cache N]" >&2; exit 2 ;;
  esac
done

if [ -z "${MURVANE_BENCH_NO_BUILD:-}" ]; then
  cmake --build "$build" -j2 --target erase_bench murvane-cli >/dev/null
fi
root="$build/bench-wine"
export MURVANE_WINE_ROOT="$root"
run="$top/cmake/wine-run.sh"
stop() { WINEPREFIX="$root/prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true; }
trap 'stop; rm -rf "$root"' EXIT
trap 'exit 1' INT TERM HUP
rm -rf "$root"
# One wineserver for the whole run, so no process pays for starting one.
"$run" --builtin cmd /c exit 0 </dev/null >/dev/null 2>&1 || true
WINEPREFIX="$root/prefix" /usr/lib/wine/wineserver -w
WINEPREFIX="$root/prefix" /usr/lib/wine/wineserver -p
"$run" --builtin cmd /c exit 0 </dev/null >/dev/null 2>&1 || true
drive_c="$root/prefix/drive_c"
work="$root/work"
mkdir -p "$work"

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg); CPUs this run may use: $(nproc)"

now() { date +%s.%N; }
count_files() { find "$1" -type f | wc -l; }

# Builds a tree of $2 files of 1 KiB at $1: 100 files a folder, one named
# index.dat and one in ten ending in .tmp.
make_tree() {
  python3 - "$1" "$2" <<'EOF'
import os, sys
root, files = sys.argv[1], int(sys.argv[2])
data = b"m" * 1024
folders = []
top = 0
while len(folders) * 100 < files:
    t = os.path.join(root, "top%d" % top)
    folders.append(t)
    for b in range(9):
        m = os.path.join(t, "mid%d" % b)
        folders.append(m)
        folders.extend(os.path.join(m, "leaf%d" % c) for c in range(10))
    top += 1
left = files
for folder in folders:
    os.makedirs(folder, exist_ok=True)
    for i in range(min(100, left)):
        name = "index.dat" if i == 0 else ("f%d.tmp" % i if i % 10 == 1 else "f%d.dat" % i)
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    left -= min(100, left)
    if left == 0:
        break
EOF
  sync
}

# median low high of the numbers in a file, one a line.
stats() { sort -g "$1" | awk '{ v[NR] = $1 } END { printf "%.3f %.3f %.3f", v[int((NR + 1) / 2)], v[1], v[NR] }'; }
median() { stats "$1" | cut -d' ' -f1; }

exes_of() {
  echo "new $build/bin"
  if [ -n "$baseline" ]; then echo "old $baseline/bin"; fi
}

status=0
if [ -z "$cache" ]; then
  named=$(python3 -c "print(-(-$files // 100))")
  ext=$(python3 -c "
f = $files
print(sum(len([i for i in range(min(100, f - k)) if i % 10 == 1]) for k in range(0, f, 100)))")
  methods="del rm"
  for which in $(exes_of | cut -d' ' -f1); do
    methods="$methods $which:all $which:all-preview $which:named $which:named-preview $which:ext $which:ext-preview"
  done
  echo "Tree: $files files of 1 KiB, 100 a folder; $rounds round(s); methods interleaved."
  round=0
  while [ "$round" -lt "$rounds" ]; do
    round=$((round + 1))
    for method in $methods; do
      tree="$drive_c/bench/tree"
      rm -rf "$drive_c/bench"
      make_tree "$tree" "$files"
      which=${method%%:*} op=${method#*:}
      case $method in
        rm)
          start=$(now); rm -rf "$tree"; end=$(now)
          seconds=$(echo "$end - $start" | bc); expect=0 ;;
        del)
          line=$("$run" "$build/bin/erase_bench.exe" del 'C:\bench\tree')
          seconds=${line%% *}; expect=0 ;;
        *)
          bin=$(exes_of | awk -v w="$which" '$1 == w { print $2 }')
          line=$("$run" "$bin/erase_bench.exe" "$op" 'C:\bench\tree')
          seconds=${line%% *}
          case $op in
            all) expect=0 ;; named) expect=$((files - named)) ;; ext) expect=$((files - ext)) ;;
            *) expect=$files ;;
          esac ;;
      esac
      left=0
      [ -d "$tree" ] && left=$(count_files "$tree")
      if [ "$left" -ne "$expect" ]; then
        echo "  $method left $left files, expected $expect" >&2
        status=1
      fi
      echo "$seconds" >>"$work/$method.times"
    done
    echo "  round $round done, load $(cut -d' ' -f1 /proc/loadavg)"
  done
  rm -rf "$drive_c/bench"
  del=$(median "$work/del.times")
  rm_=$(median "$work/rm.times")
  printf '\n%-30s %8s %8s %8s %9s %9s\n' method median low high "x del" "x rm -rf"
  for method in $methods; do
    set -- $(stats "$work/$method.times")
    printf '%-30s %8s %8s %8s %9.2f %9.2f\n' "$method" "$1" "$2" "$3" \
      "$(echo "$1 / $del" | bc -l)" "$(echo "$1 / $rm_" | bc -l)"
  done
else
  user=$(ls "$drive_c/users" | grep -v -x -e Public -e public | head -n 1)
  cache_dir="$drive_c/users/$user/AppData/Local/Google/Chrome/User Data/Default/Cache"
  win_cache="C:\\users\\$user\\AppData\\Local\\Google\\Chrome\\User Data\\Default\\Cache"
  make_cache() {
    rm -rf "$cache_dir"
    mkdir -p "$cache_dir"
    python3 - "$cache_dir" "$1" <<'EOF'
import os, sys
folder, files = sys.argv[1], int(sys.argv[2])
data = b"c" * 1024
for i in range(files):
    with open(os.path.join(folder, "f_%06x" % i), "wb") as f:
        f.write(data)
EOF
    sync
  }
  # The program folders: the console program and its settings, Chrome's
  # cache the one track selected.
  for line in $(exes_of | tr ' ' '='); do
    which=${line%%=*} bin=${line#*=}
    mkdir -p "$work/$which"
    cp "$bin/murvane-cli.exe" "$work/$which/"
    "$run" "$work/$which/murvane-cli.exe" select Chrome.Cache >/dev/null
  done
  echo "Cache: $cache files of 1 KiB in one folder; $rounds round(s)."
  # "list": a bare FindFirstFile/FindNextFile loop over the same folder (this
  # build's erase_bench), for what Wine itself needs to list it.
  methods="del list"
  for which in $(exes_of | cut -d' ' -f1); do methods="$methods $which:preview $which:clean"; done
  round=0
  while [ "$round" -lt "$rounds" ]; do
    round=$((round + 1))
    for method in $methods; do
      make_cache "$cache"
      case $method in
        del)
          start=$(now)
          /usr/bin/time -f '%M' -o "$work/rss" "$run" --builtin cmd /c del /s /q "$win_cache\\*" \
            >/dev/null 2>&1
          end=$(now)
          seconds=$(echo "$end - $start" | bc); expect=0 ;;
        list)
          start=$(now)
          /usr/bin/time -f '%M' -o "$work/rss" "$run" "$build/bin/erase_bench.exe" probe-list \
            "$win_cache" >/dev/null
          end=$(now)
          seconds=$(echo "$end - $start" | bc); expect=$cache ;;
        *)
          which=${method%%:*} verb=${method#*:}
          start=$(now)
          /usr/bin/time -f '%M' -o "$work/rss" "$run" "$work/$which/murvane-cli.exe" "$verb" \
            >"$work/out.txt"
          end=$(now)
          seconds=$(echo "$end - $start" | bc)
          expect=0
          if [ "$verb" = preview ]; then
            expect=$cache
            listed=$(grep -c '^  ' "$work/out.txt" || true)
            [ "$listed" -ge "$cache" ] || { echo "  $method listed $listed items" >&2; status=1; }
          fi ;;
      esac
      left=$(count_files "$cache_dir")
      if [ "$left" -ne "$expect" ]; then
        echo "  $method left $left files, expected $expect" >&2
        status=1
      fi
      echo "$seconds" >>"$work/$(echo "$method" | tr : _).times"
      awk '{ printf "%.1f\n", $1 / 1024 }' "$work/rss" >>"$work/$(echo "$method" | tr : _).rss"
    done
    echo "  round $round done, load $(cut -d' ' -f1 /proc/loadavg)"
  done
  rm -rf "$cache_dir"
  del=$(median "$work/del.times")
  printf '\n%-16s %8s %8s %8s %7s %14s\n' method median low high "x del" "peak RSS MiB"
  for method in $methods; do
    name=$(echo "$method" | tr : _)
    set -- $(stats "$work/$name.times")
    printf '%-16s %8s %8s %8s %7.2f %14s\n' "$method" "$1" "$2" "$3" \
      "$(echo "$1 / $del" | bc -l)" "$(sort -g "$work/$name.rss" | tail -n 1)"
  done
  echo "(every time here includes starting its process under Wine.)"
fi
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
[ "$status" -eq 0 ] && echo "Every tree was left as expected." || echo "SOME TREES WERE WRONG."
exit $status
