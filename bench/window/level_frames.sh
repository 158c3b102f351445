#!/usr/bin/env bash
# Frame rate of the windowed game: 600 frames of a level flown by the autopilot, in a
# 1280x720 window on the offscreen driver (software GL), on two cores like a small machine.
# Prints the median and p99 frame time, triangles and draw calls per frame.
#   bench/window/level_frames.sh [LEVEL] [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
level="${1:-1}"
build="${2:-$root/build}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
args=(--data-dir "$data" --frames 600 --frame-stats --resolution 1280x720)
if [ -f "$root/content/scenes/Level${level}_1.json" ]; then
  args+=(--level "$level" --autopilot)
else
  echo "no scene for level $level yet: flying the Flighttest course instead" >&2
  args+=(--scene Flighttest)
fi
cores=(taskset -c 0,1)
command -v taskset >/dev/null || cores=()
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "${cores[@]}" "$build/wingsuit" "${args[@]}" 2>/dev/null | grep '^frames'
