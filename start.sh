#!/usr/bin/env bash
# Installs what is missing, builds, and starts the workstation in workdir/
# (ignored by git), which is seeded with the shipped data files the first
# time; copies the user already has there are never overwritten.
# Arguments are passed on to radix (for example ./start.sh 5).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# Only the two programs: the tests are built by ./test.sh.
RADIX_TARGETS="radix radix-tool" "$here/tools/setup.sh" build -DCMAKE_BUILD_TYPE=RelWithDebInfo

work="$here/workdir"
mkdir -p "$work"
shopt -s nullglob
for shipped in "$here"/data/pl.dat "$here"/data/chiron.dat "$here"/data/*.dd*; do
  name="$(basename "$shipped")"
  if [ -f "$shipped" ] && [ ! -e "$work/$name" ]; then
    cp "$shipped" "$work/$name"
  fi
done

cd "$work"
exec "$here/build/src/app/radix" "$@"
