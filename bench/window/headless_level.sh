#!/usr/bin/env bash
# The process end to end as a user runs it: `wingsuit --headless --level N --autopilot`,
# start to exit, on one core (CORES, default 0). Prints min/median/max wall and CPU time of RUNS.
#   bench/window/headless_level.sh [LEVEL] [RUNS] [BUILD_DIR]      (target: level 1 <= 60 ms)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
level="${1:-1}"
runs="${2:-5}"
build="${3:-$root/build}"
cores=(taskset -c "${CORES:-0}")
command -v taskset >/dev/null || cores=()
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
wall=()
cpu=()
for _ in $(seq "$runs"); do
  # Through perf when there is one: CPU time (on a shared machine wall time counts others'
  # work), and the wall time of the game's process alone, not of perf's own start.
  if command -v perf >/dev/null; then
    out=$(perf stat -e task-clock "${cores[@]}" "$build/wingsuit" --headless --level "$level" --autopilot \
            --data-dir "$data" 2>&1 >/dev/null)
    ms=$(echo "$out" | awk '/task-clock/ {gsub(",", "", $1); print $1}')
    wall+=($(echo "$out" | awk '/seconds time elapsed/ {printf "%.0f", $1 * 1000}'))
  else
    start=$(date +%s%N)
    "${cores[@]}" "$build/wingsuit" --headless --level "$level" --autopilot --data-dir "$data" >/dev/null 2>&1
    end=$(date +%s%N)
    wall+=($(( (end - start) / 1000000 )))
    ms=0
  fi
  cpu+=($(printf '%.0f' "$ms"))
done
w=($(printf '%s\n' "${wall[@]}" | sort -n))
c=($(printf '%s\n' "${cpu[@]}" | sort -n))
m=$(( (runs - 1) / 2 ))
echo "headless_level_ms level $level wall min ${w[0]} median ${w[$m]} max ${w[$(( runs - 1 ))]}" \
     "cpu min ${c[0]} median ${c[$m]} max ${c[$(( runs - 1 ))]} (runs $runs)"
