#!/usr/bin/env bash
# Installs from Debian 12 the packages deskcalc needs to build and test, and
# only those that are missing. Safe to run again: it does nothing when all are there.
# Usage: scripts/install-deps.sh [--bench]   (--bench adds the peers the benchmark compares with)
set -euo pipefail

packages=(
  cmake g++ make pkg-config            # build
  libgtest-dev                         # unit tests
  libfltk1.3-dev libx11-dev libxext-dev # the window
  libxtst-dev xvfb openbox x11-utils   # tests against a real X server and window manager
  locales                              # tests under other locales
)
if [[ "${1:-}" == "--bench" ]]; then
  packages+=(x11-apps galculator)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo=()
if [[ "$(id -u)" -ne 0 ]]; then
  sudo=(sudo)
fi

echo "install-deps: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
