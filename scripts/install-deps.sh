#!/usr/bin/env bash
# Installs from Debian 12 the packages deskcalc needs to build and test, and
# only those that are missing. Safe to run again: it does nothing when all are there.
# Usage: scripts/install-deps.sh [--bench | --desktops | --clean-room]
#   --bench adds the peers the benchmark compares with; --desktops the desktops that
#   `make desktops` adds, too large for every machine that runs `make test`;
#   --clean-room what `make clean-room` makes its minimal Debian root with.
set -euo pipefail

packages=(
  build-essential cmake g++ make pkg-config # build (dpkg-buildpackage wants build-essential)
  libgtest-dev zlib1g-dev              # unit tests; zlib writes and checks the icon PNGs
  libx11-dev                          # the window: Xlib, and the X protocol's headers (the Shape extension's among them)
  libwayland-dev libwayland-bin libxkbcommon-dev wayland-protocols plasma-wayland-protocols # the Wayland window, its scanner and protocols
  libxtst-dev libxext-dev xvfb openbox icewm x11-utils libpng-dev # tests against a real X server and two window managers, the screenshot
  libxdamage-dev                       # which parts of the window a key repaints, in the X server tests
  libxrandr-dev                        # the X server tests change the screen's size
  xcompmgr                             # a compositor, over which the window's corners show the desktop
  xtrace                               # the start-up's requests, seen between the program and the server
  xfwm4 i3-wm fluxbox dbus-daemon       # three more window managers for the X server tests (xfwm4's keys come over D-Bus)
  dwm bspwm                            # two tiling ones, which put a border of their own round a window
  fonts-dejavu-core                    # the one font family the desktops of the X server tests see
  weston sway grim kwin-wayland mutter  # headless Wayland compositors for the Wayland tests, and sway's screenshots
  libdbus-1-dev                        # kwin's screenshots, asked for over its session bus with a pipe passed in the call
  xfconf libxfce4ui-common             # xfwm4's settings daemon and the stock keys it hands out
  locales                              # tests under other locales, and the locale sources the engine tests make theirs from
  clang libclang-rt-14-dev             # the fuzzer
  dpkg-dev debhelper file lintian desktop-file-utils appstream man-db groff-base # the Debian package and its checks
  devscripts git                       # hardening-check on the package; make dist and the list of files make package copies
)
case "${1:-}" in
  --bench) packages+=(x11-apps galculator) ;;
  --desktops) packages+=(mutter kwin-x11 xwayland xmonad spectrwm awesome fvwm3 ctwm evilwm wm2 mwm) ;;
  --clean-room) packages+=(mmdebstrap) ;;
  "") ;;
  *) echo "install-deps: unknown option $1" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

sudo=()
if [[ "$(id -u)" -ne 0 ]]; then
  sudo=(sudo)
fi

if ((${#missing[@]} > 0)); then
  echo "install-deps: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}" >/dev/null
fi

# The tests run again under two locales whose decimal separator is a comma.
# `locale -a` lists de_DE.UTF-8 as de_DE.utf8.
missing_locales=()
for l in de_DE.UTF-8 fr_FR.UTF-8; do
  if ! locale -a 2>/dev/null | grep -qix "${l%.UTF-8}.utf8"; then
    missing_locales+=("$l")
  fi
done

if ((${#missing_locales[@]} > 0)); then
  echo "install-deps: generating the locales ${missing_locales[*]}" >&2
  for l in "${missing_locales[@]}"; do
    "${sudo[@]}" sed -i "s/^# *${l//./\\.} UTF-8\$/$l UTF-8/" /etc/locale.gen
    if ! grep -qx "$l UTF-8" /etc/locale.gen; then
      echo "$l UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    fi
  done
  "${sudo[@]}" locale-gen >/dev/null
fi
