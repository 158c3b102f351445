#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 60), seeded
# with the shipped content and tests/fuzz/json.dict. Findings go to build-fuzz/findings/<target>/.
#   tests/fuzz/run.sh [SECONDS] [TARGET...]      targets: scene prefab anim settings input
# WINGSUIT_FUZZ_BUILD_TYPE (default RelWithDebInfo): CI's short runs take Debug, quicker to build.
# Exits 1 when a target found a crash, a hang, a leak or a sanitizer report.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(scene prefab anim settings input)
build="${WINGSUIT_FUZZ_BUILD_DIR:-$root/build-fuzz}"
cxx="${WINGSUIT_FUZZ_CXX:-$(command -v clang++ || command -v clang++-14 || true)}"
cc="${cxx%++}"
[ -n "$cxx" ] || { echo "fuzz: no clang++ found"; exit 2; }

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${WINGSUIT_FUZZ_BUILD_TYPE:-RelWithDebInfo}" \
    -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_C_COMPILER="$cc" \
    -DWINGSUIT_FUZZ=ON -DWINGSUIT_TESTS=OFF -DWINGSUIT_BENCH=OFF >/dev/null
fi
ninja -C "$build" -j "${WINGSUIT_FUZZ_JOBS:-4}" $(printf 'fuzz_%s ' "${targets[@]}")

seed_dirs() {
  case "$1" in
    scene) echo "$root/content/scenes $root/content/prefabs" ;;
    prefab) echo "$root/content/prefabs" ;;
    anim) echo "$root/content/anim" ;;
    settings) echo "$root/content/settings.json" ;;
    input) echo "$root/content/scripts" ;;
  esac
}

failed=0
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  findings="$build/findings/$t"
  mkdir -p "$corpus" "$findings"
  # Seeds are copied: libFuzzer adds new inputs to its first corpus folder, never to content/.
  for s in $(seed_dirs "$t"); do
    if [ -d "$s" ]; then cp -n "$s"/* "$corpus"/ 2>/dev/null || true; else cp -n "$s" "$corpus"/; fi
  done
  log="$build/fuzz_$t.log"
  set +e
  "$build/fuzz/fuzz_$t" "$corpus" -dict="$root/tests/fuzz/json.dict" -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=2048 -max_len=65536 -artifact_prefix="$findings/" -print_final_stats=1 \
    >"$log" 2>&1
  rc=$?
  set -e
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  found=$(find "$findings" -type f | wc -l)
  echo "fuzz $t: ${runs:-0} runs in ${seconds} s, exit $rc, $found findings in $findings"
  if [ "$rc" -ne 0 ] || [ "$found" -ne 0 ]; then
    failed=1
    grep -m5 -E 'ERROR|SUMMARY|Test unit written' "$log" || true
  fi
done
exit "$failed"
