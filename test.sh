#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test.
# RADIX_SANITIZE=1 ./test.sh does the same in build-asan with clang, ASan and UBSan.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ "${RADIX_SANITIZE:-0}" = 1 ]; then
  build=build-asan; extra=(-DRADIX_SANITIZE=ON -DRADIX_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++)
else
  build=build; extra=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi
"$here/tools/setup.sh" "$build" "${extra[@]}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$here/$build" --output-on-failure -j"$(nproc)" --timeout 600
