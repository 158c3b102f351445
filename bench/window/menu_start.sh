#!/usr/bin/env bash
# Cold start: process start to the menu's first frame, then exit, on a first launch (a
# fresh data folder and an empty Mesa shader cache), in a 1280x720 window on the
# offscreen driver, on two cores like a small machine (CORES, default 0,1). Prints min/median/max of RUNS.
# LAUNCH=second times later launches instead: one data folder and shader cache kept
# from a first launch made before the runs.
#   bench/window/menu_start.sh [RUNS] [BUILD_DIR]      (target: median <= 500 ms)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
runs="${1:-5}"
build="${2:-$root/build}"
launch="${LAUNCH:-first}"
cores=(taskset -c "${CORES:-0,1}")
command -v taskset >/dev/null || cores=()
kept="$(mktemp -d)"
trap 'rm -rf "$kept"' EXIT
start_menu() {  # scratch folder
  MESA_SHADER_CACHE_DIR="$1/shaders" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "${cores[@]}" \
    "$build/wingsuit" --scene Menu --frames 1 --resolution 1280x720 --data-dir "$1/data" >/dev/null 2>&1
}
[ "$launch" = second ] && start_menu "$kept"
times=()
for _ in $(seq "$runs"); do
  if [ "$launch" = second ]; then scratch="$kept"; else scratch="$(mktemp -d)"; fi
  start=$(date +%s%N)
  start_menu "$scratch"
  end=$(date +%s%N)
  [ "$launch" = second ] || rm -rf "$scratch"
  times+=($(( (end - start) / 1000000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "menu_start_ms min ${sorted[0]} median ${sorted[$(( (runs - 1) / 2 ))]} max ${sorted[$(( runs - 1 ))]} (runs $runs, $launch launch)"
