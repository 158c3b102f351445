#!/usr/bin/env bash
# Cold start: process start to the menu's first frame, then exit, on a first launch (a
# fresh data folder and an empty Mesa shader cache), in a 1280x720 window on the
# offscreen driver, on two cores like a small machine (CORES, default 0,1). Prints min/median/max of RUNS.
#   bench/window/menu_start.sh [RUNS] [BUILD_DIR]      (target: median <= 500 ms)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
runs="${1:-5}"
build="${2:-$root/build}"
cores=(taskset -c "${CORES:-0,1}")
command -v taskset >/dev/null || cores=()
times=()
for _ in $(seq "$runs"); do
  scratch="$(mktemp -d)"
  start=$(date +%s%N)
  MESA_SHADER_CACHE_DIR="$scratch/shaders" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "${cores[@]}" \
    "$build/wingsuit" --scene Menu --frames 1 --resolution 1280x720 --data-dir "$scratch/data" >/dev/null 2>&1
  end=$(date +%s%N)
  rm -rf "$scratch"
  times+=($(( (end - start) / 1000000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "menu_start_ms min ${sorted[0]} median ${sorted[$(( (runs - 1) / 2 ))]} max ${sorted[$(( runs - 1 ))]} (runs $runs, first launch)"
