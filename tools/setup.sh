#!/usr/bin/env bash
# Installs the Debian packages the build needs when they are missing, then
# configures and builds. Usage: tools/setup.sh BUILD_DIR [extra cmake args...]
# RADIX_TARGETS="radix radix-tool" builds only those targets (default: all).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:?build directory}"; shift || true

packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libncurses-dev tmux locales clang
          libcairo2-dev libpng-dev zlib1g-dev fontconfig fonts-dejavu-core poppler-utils
          libcctz-dev tzdata
          python3-dev python3-pybind11 python3-numpy python3-pytest)

missing_of() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

install_packages() {
  (($#)) || return 0
  echo "setup: installing $*" >&2
  # As root directly (a fresh container often has no sudo), otherwise through
  # sudo; env passes DEBIAN_FRONTEND on, which sudo would otherwise drop.
  local sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "setup: these packages are missing and there is no sudo to install them: $*" >&2
      echo "setup: install them as root (apt-get install $*) and run this again" >&2
      exit 1
    fi
    sudo_cmd=(sudo)
  fi
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$@"
}

mapfile -t missing < <(missing_of "${packages[@]}")
install_packages "${missing[@]}"

# The sanitizer and fuzzer runtime of the clang that is installed (clang 14
# on Debian 12, a later one on the next release).
clang_major="$(clang --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1)"
if [ -n "$clang_major" ]; then
  mapfile -t missing < <(missing_of "libclang-rt-${clang_major}-dev")
  install_packages "${missing[@]}"
fi

# In a git checkout, the repository's own hooks (tools/git-hooks: a commit
# subject of at most 72 characters).
if git -C "$here" rev-parse --is-inside-work-tree >/dev/null 2>&1 &&
   [ "$(git -C "$here" config core.hooksPath || true)" != tools/git-hooks ]; then
  git -C "$here" config core.hooksPath tools/git-hooks
fi

cmake -S "$here" -B "$here/$build" -G Ninja "$@" >/dev/null
targets=()
for target in ${RADIX_TARGETS:-}; do targets+=(--target "$target"); done
cmake --build "$here/$build" -j"$(nproc)" "${targets[@]}"
