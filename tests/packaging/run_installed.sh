#!/usr/bin/env bash
# Unpacks the package into a scratch root and starts the unpacked program on a
# private X server until its window shows, with the WM_CLASS class that the menu
# entry names.
set -euo pipefail
source "$(dirname "$0")/deb_path.sh" "$1"
app_id=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

dpkg -x "$deb" "$work/root"
program=$work/root/usr/bin/deskcalc
wm_class=$(sed -n 's/^StartupWMClass=//p' "$work/root/usr/share/applications/$app_id.desktop")
[[ -n "$wm_class" ]] || { echo "FAIL: the menu entry names no StartupWMClass" >&2; exit 1; }

"$(dirname "$0")/shows_window.sh" "$program" "$wm_class"
