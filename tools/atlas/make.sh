#!/usr/bin/env bash
# Makes data/atlas.dat: installs what the generator reads when it is missing
# (Debian's libgeonames-common, GeoNames' names by language; the npm
# packages of package.json), then runs make_atlas.js with the words given.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if ! dpkg-query -W -f='${Status}' libgeonames-common 2>/dev/null | grep -q 'install ok installed'; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq libgeonames-common
fi
cd "$here"
npm ci --silent
node make_atlas.js "$@"
