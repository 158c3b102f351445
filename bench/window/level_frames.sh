#!/usr/bin/env bash
# Frame cost of the windowed game: a whole level flown by the autopilot at a fixed 1/60 s game
# step per frame, in a 1280x720 window on the offscreen driver (software GL), on two cores like a
# small machine. Each frame is timed until the driver has finished drawing it.
# Prints the median and p99 frame time, triangles and draw calls per frame and peak memory.
#   bench/window/level_frames.sh [LEVEL|menu|all] [BUILD_DIR] [QUALITY]
# LEVEL "all" runs the menu and the fifteen levels, one line each. CORES (default 0,1) picks
# the two cores, so that runs at several qualities can go side by side on other pairs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
level="${1:-1}"
build="${2:-$root/build}"
quality="${3:-}"
cores=(taskset -c "${CORES:-0,1}")
command -v taskset >/dev/null || cores=()

one() {  # level
  local data args
  data="$(mktemp -d)"
  args=(--data-dir "$data" --frame-stats --resolution 1280x720)
  [ -n "$quality" ] && args+=(--quality "$quality")
  if [ "$1" = menu ]; then
    # The menu idles; 20 s of it (splash and loader included) at the fixed step.
    args+=(--seconds 20)
  elif [ -f "$root/content/scenes/Level${1}_1.json" ]; then
    args+=(--level "$1" --autopilot)
  else
    echo "no scene for level $1: flying the Flighttest course instead" >&2
    args+=(--scene Flighttest --frames 600)
  fi
  printf '%-6s ' "$1"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "${cores[@]}" "$build/wingsuit" "${args[@]}" 2>/dev/null | grep '^frames' || echo "no figures"
  rm -rf "$data"
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)${quality:+, quality $quality}, cores ${CORES:-0,1}"
if [ "$level" = all ]; then
  for l in menu 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; do one "$l"; done
else
  one "$level"
fi
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
