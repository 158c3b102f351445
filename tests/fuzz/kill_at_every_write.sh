#!/usr/bin/env bash
# Kills the game at each write of the progress store while it completes level 1 (strace fault
# injection: SIGKILL at the Nth write/pwrite64/fsync/fdatasync on progress.db, its WAL or its
# shared memory), then reads the store back: the unlock and the cash must be both old or both new.
#   tests/fuzz/kill_at_every_write.sh BINARY [CONTENT_DIR]
set -euo pipefail
bin="$(realpath "$1")"
content="$(realpath "${2:-$(dirname "${BASH_SOURCE[0]}")/../../content}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
command -v strace >/dev/null || { echo "kill test: strace is not installed"; exit 2; }

state() { sqlite3 "$1/progress.db" "select coalesce((select value from prefs where key='Totallevelsunlocked'),'-') || ',' || coalesce((select value from prefs where key='Totalcashavailable'),'-')"; }
run() { "$bin" --headless --level 1 --autopilot --content "$content" --data-dir "$1"; }

# The state before: a first boot of level 1 that stops before its end.
"$bin" --headless --level 1 --seconds 0.5 --content "$content" --data-dir "$work/before" >/dev/null 2>&1
cp -r "$work/before" "$work/after"
run "$work/after" >/dev/null 2>&1
old="$(state "$work/before")"
new="$(state "$work/after")"
[ "$old" != "$new" ] || { echo "kill test: completing the level changed nothing ($old)"; exit 1; }

db="$work/cur"
calls=write,pwrite64,pwritev,fsync,fdatasync
paths=(-P "$db/progress.db" -P "$db/progress.db-wal" -P "$db/progress.db-shm" -P "$db/progress.db-journal")
rm -rf "$db"; cp -r "$work/before" "$db"
writes=$(strace -f -qq "${paths[@]}" -e trace="$calls" "$bin" --headless --level 1 --autopilot --content "$content" \
  --data-dir "$db" 2>&1 >/dev/null | grep -cE '^(\[pid +[0-9]+\] )?[a-z0-9]+\(' || true)
echo "kill test: $writes store writes while completing level 1; before $old, after $new (unlocked,cash)"
bad=0 olds=0 news=0
for n in $(seq 1 "$writes"); do
  rm -rf "$db"; cp -r "$work/before" "$db"
  (strace -f -qq -o /dev/null "${paths[@]}" -e trace="$calls" -e inject="$calls:signal=KILL:when=$n" \
    "$bin" --headless --level 1 --autopilot --content "$content" --data-dir "$db" >/dev/null 2>&1) 2>/dev/null || true
  got="$(state "$db" 2>&1)"
  if [ "$got" = "$old" ]; then olds=$((olds + 1));
  elif [ "$got" = "$new" ]; then news=$((news + 1));
  else bad=$((bad + 1)); echo "kill at write $n: store reads '$got' (neither $old nor $new)"; fi
done
echo "kill test: $writes kills: $olds left the old state, $news the whole new one, $bad anything else"
[ "$bad" -eq 0 ]
