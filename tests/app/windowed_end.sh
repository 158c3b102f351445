#!/bin/sh
# A windowed run ends the process as soon as the engine and the window are gone (a normal
# build leaves the sound device and the memory to the system): what it keeps must be stored
# by then. Two runs on one data folder: the second finds the first's session counted.
set -eu
bin="$1"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for run in 1 2; do
    "$bin" --scene Menu --frames 2 --resolution 320x180 --data-dir "$data" >/dev/null 2>&1 ||
        { echo "windowed run $run failed"; exit 1; }
done
grep -q "Window: 320x180" "$data/wingsuit.log" || { echo "the log lost its lines"; cat "$data/wingsuit.log"; exit 1; }
if command -v sqlite3 >/dev/null 2>&1; then
    count=$(sqlite3 "$data/progress.db" "select value from prefs where key = 'sessioncount'")
    [ "$count" = 2 ] || { echo "sessions counted: '$count', not 2"; exit 1; }
fi
echo "two windowed runs ended, their progress and log kept"
