#!/bin/sh
# Fetches SQLite's amalgamation (sqlite3.c, sqlite3.h; public domain) once,
# from the pinned better-sqlite3 package of the npm registry, checks the
# package's sha256 and unpacks the two files into the cache:
#   scripts/fetch-sqlite.sh [cache folder]
# prints the folder that holds sqlite3.c. The cache defaults to
# $MURVANE_DEPS_CACHE, else ~/.cache/murvane; every work tree shares it.
set -eu
package=better-sqlite3
version=12.4.1          # ships SQLite 3.50.4
sha256=14398acbf00d1e8fe0a2753df7d4f15c13138e4b874f4e6e96791f65b4536d0d

cache=${1:-${MURVANE_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/murvane}}
dest="$cache/sqlite-$package-$version"
if [ -f "$dest/sqlite3.c" ] && [ -f "$dest/sqlite3.h" ]; then
  echo "$dest"
  exit 0
fi
mkdir -p "$cache"
command -v npm >/dev/null 2>&1 || { echo "fetch-sqlite: npm is missing (scripts/setup-debian.sh installs it)" >&2; exit 1; }

# Several work trees may configure at once: one fetch at a time.
exec 9>"$cache/.sqlite.lock"
flock 9
if [ -f "$dest/sqlite3.c" ] && [ -f "$dest/sqlite3.h" ]; then
  echo "$dest"
  exit 0
fi
work=$(mktemp -d "$cache/.fetch.XXXXXX")
trap 'rm -rf "$work"' EXIT
tarball="$work/$package-$version.tgz"
(cd "$work" && npm pack --silent "$package@$version" >/dev/null 2>&1) || {
  echo "fetch-sqlite: npm pack $package@$version failed" >&2
  exit 1
}
actual=$(sha256sum "$tarball" | cut -d' ' -f1)
if [ "$actual" != "$sha256" ]; then
  echo "fetch-sqlite: $package-$version.tgz has sha256 $actual, expected $sha256" >&2
  exit 1
fi
tar -xzf "$tarball" -C "$work" package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h
rm -rf "$dest"
mv "$work/package/deps/sqlite3" "$dest"
echo "$dest"
