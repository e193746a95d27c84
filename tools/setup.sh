#!/usr/bin/env bash
# Installs the Debian packages the build needs when they are missing, then
# configures and builds. Usage: tools/setup.sh BUILD_DIR [extra cmake args...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:?build directory}"; shift || true

packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libncurses-dev tmux locales clang libclang-rt-14-dev
          libcairo2-dev fontconfig fonts-dejavu-core poppler-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}" >&2
  # As root directly (a fresh container often has no sudo), otherwise through
  # sudo; env passes DEBIAN_FRONTEND on, which sudo would otherwise drop.
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "setup: these packages are missing and there is no sudo to install them: ${missing[*]}" >&2
      echo "setup: install them as root (apt-get install ${missing[*]}) and run this again" >&2
      exit 1
    fi
    sudo_cmd=(sudo)
  fi
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

cmake -S "$here" -B "$here/$build" -G Ninja "$@" >/dev/null
cmake --build "$here/$build" -j"$(nproc)"
