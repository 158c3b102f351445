#!/bin/sh
# A run recorded headless at 60 frames a second, replayed in a window at 30, 60 and 144:
# every trace row is the recorded one, frame clock aside.
set -e
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
strip() { sed 's/^{"t":[^,]*,//' "$1"; }
"$bin" --headless --level 2 --autopilot --seconds 8 --data-dir "$dir/rec" --record "$dir/run.replay" --trace "$dir/rec.jsonl" >/dev/null 2>&1
strip "$dir/rec.jsonl" >"$dir/rec.rows"
for fps in 30 60 144; do
    "$bin" --replay "$dir/run.replay" --fps "$fps" --resolution 640x360 --data-dir "$dir/d$fps" --trace "$dir/w$fps.jsonl" >/dev/null 2>&1
    strip "$dir/w$fps.jsonl" >"$dir/w$fps.rows"
    if ! cmp -s "$dir/rec.rows" "$dir/w$fps.rows"; then
        echo "windowed replay at $fps fps differs from the recording:"
        diff "$dir/rec.rows" "$dir/w$fps.rows" | head -5
        exit 1
    fi
    echo "windowed replay at $fps fps: $(wc -l <"$dir/w$fps.rows") step rows, the same as recorded"
done
