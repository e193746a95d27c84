#!/usr/bin/env bash
# Installs what the accuracy tools need and builds the Swiss Ephemeris
# helper: Debian's libswe-dev (the library) and swe-standard-data (its
# JPL-based files, /usr/share/libswe/ephe), then npm ci for measure.js.
# Run by hand; nothing of it is linked into Radix.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
missing=()
for p in libswe-dev swe-standard-data; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi
cc -O2 -Wall "$here/swiss_reference.c" -lswe -lm -o "$here/swiss_reference"
(cd "$here" && npm ci --silent)
