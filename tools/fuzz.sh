#!/usr/bin/env bash
# Builds every fuzz harness (fuzz/*_fuzz.cpp) with libFuzzer, clang and the
# sanitizers in build-fuzz/, and runs each for a fixed short time, several at
# once. The saved inputs in fuzz/corpus/NAME/ and fuzz/crashes/NAME/ start
# each run; what a run learns stays in build-fuzz/corpus/NAME/. A fault (a
# crash, a broken requirement, an input that takes over 10 s) fails the run,
# and its input is left in build-fuzz/artifacts/ to be saved in
# fuzz/crashes/NAME/ with a note once it is fixed.
# Usage: tools/fuzz.sh [SECONDS]   (default 20, or RADIX_FUZZ_SECONDS)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-${RADIX_FUZZ_SECONDS:-20}}"
build="$here/build-fuzz"

names=()
for harness in "$here"/fuzz/*_fuzz.cpp; do names+=("$(basename "$harness" .cpp)"); done
RADIX_TARGETS="${names[*]}" "$here/tools/setup.sh" build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DRADIX_FUZZ=ON \
  -DRADIX_SANITIZE=ON -DRADIX_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo

mkdir -p "$build/artifacts" "$build/logs"
run_one() {
  local name="$1" seconds="$2" here="$3" build="$4"
  local work="$build/corpus/$name"
  mkdir -p "$work"
  local seeds=()
  for saved in "$here/fuzz/corpus/$name" "$here/fuzz/crashes/$name"; do
    [ -d "$saved" ] && seeds+=("$saved")
  done
  if "$build/fuzz/$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
       -artifact_prefix="$build/artifacts/$name-" "$work" "${seeds[@]}" >"$build/logs/$name.log" 2>&1; then
    echo "fuzz: $name: no fault in ${seconds} s ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$name.log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz: $name: FAULT, see $build/logs/$name.log and $build/artifacts/" >&2
    tail -n 30 "$build/logs/$name.log" >&2
    return 1
  fi
}
export -f run_one
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
jobs="$(nproc)"
printf '%s\n' "${names[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$here" "$build"
