#!/bin/sh
# murvane-cli preview --json and clean --json, end to end: each prints one
# JSON document that a JSON parser reads back; the preview's rows list what
# the pass then erases and counts, to the byte; a second preview finds
# nothing; a wrong option is a usage error.
#   json.sh <murvane-cli.exe> <wine-run.sh> <scratch folder>
set -eu
export LANG=C.UTF-8 LC_ALL=C.UTF-8
cli=$1 wine_run=$2 scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch/plus-in"
cp "$cli" "$scratch/murvane-cli.exe"
fail() { echo "FAIL: $*" >&2; exit 1; }

# A custom item (a file with a name outside ASCII) and a plug-in that erases
# the .log files of a folder; C:\ in the prefix is the scratch folder's drive.
root=${MURVANE_WINE_ROOT:-$(dirname "$scratch")/wine}
items="$root/prefix/drive_c/murvane-json-items"
rm -rf "$items"
mkdir -p "$items/Logs"
printf '%0100d' 0 >"$items/Logs/a.log"
printf '%023d' 0 >"$items/Logs/b.log"
printf 'kept' >"$items/Logs/keep.txt"
# A custom item whose name lies outside ASCII (the store is in the ANSI
# code page, UTF-8 under this locale).
printf 'C:\\murvane-json-items\\Ünïcødé.txt\tFile\r\n' >"$scratch/cusd.dat"
printf '%01000d' 0 >"$items/Ünïcødé.txt"
printf '[name]\r\nappname=Logs\r\n[swich]\r\non=1\r\n[fileext]\r\n1=C:\\murvane-json-items,\\Logs,log\r\n' \
  >"$scratch/plus-in/Logs.ppe"
printf '[Custom]\r\nCustom=1\r\n' >"$scratch/prisd.dat"

"$wine_run" "$scratch/murvane-cli.exe" preview --json | tr -d '\r' >"$scratch/preview.json"
"$wine_run" "$scratch/murvane-cli.exe" clean --json | tr -d '\r' >"$scratch/clean.json"
"$wine_run" "$scratch/murvane-cli.exe" preview --json | tr -d '\r' >"$scratch/again.json"

python3 - "$scratch" <<'PY' || fail "documents: see above"
import json, sys
folder = sys.argv[1]
def load(name):
    with open(f"{folder}/{name}", encoding="utf-8") as f:
        return json.load(f)  # one document, nothing after it
preview, clean, again = load("preview.json"), load("clean.json"), load("again.json")
assert preview["verb"] == "preview" and clean["verb"] == "clean", (preview["verb"], clean["verb"])
assert preview["schema"] == 1
rows = [(r["section"], r["key"], r["caption"]) for r in preview["rows"]]
assert rows == [("Custom", "Custom", "Custom Item"), ("plugins", "Logs", "Logs")], rows
assert [r["status"] for r in preview["rows"]] == ["Would clean", "Would clean"], preview["rows"]
assert [r["status"] for r in clean["rows"]] == ["Done", "Done"], clean["rows"]
custom, logs = preview["rows"]
assert custom["items"] == [{"kind": "file", "path": "C:\\murvane-json-items\\Ünïcødé.txt",
                            "bytes": 1000}], custom["items"]
assert sorted(i["path"] for i in logs["items"]) == [
    "C:\\murvane-json-items\\Logs\\a.log", "C:\\murvane-json-items\\Logs\\b.log"], logs["items"]
for p, c in zip(preview["rows"], clean["rows"]):
    for field in ("files", "bytes", "registry"):
        assert p[field] == c[field], (field, p, c)
    assert "items" not in c
assert preview["totals"] == clean["totals"] == {
    "files": 3, "bytes": 1123, "registry": 0, "megabytes": "0.00"}, (preview["totals"], clean["totals"])
assert clean["report"] == "Task complete Successfully! Cleaned Registry Keys: 0 Released HD Space:0.00MB"
assert not clean["cancelled"] and not clean["exited"]
assert "report" not in preview
assert again["totals"]["bytes"] == 0 and again["totals"]["files"] == 0, again["totals"]
assert [r["status"] for r in again["rows"]] == ["Nothing to clean", "Nothing to clean"], again["rows"]
PY
[ -f "$items/Logs/keep.txt" ] || fail "the pass erased a file it did not list"
[ -f "$items/Logs/a.log" ] && fail "the pass left a listed file"
grep -q '^filesize=1123' "$scratch/prisd.dat" || fail "statistics: $(cat "$scratch/prisd.dat")"

# A wrong option is a usage error and runs nothing.
if "$wine_run" "$scratch/murvane-cli.exe" preview --xml >/dev/null 2>&1; then fail "--xml accepted"; fi
rm -rf "$items"
echo "json: ok"
