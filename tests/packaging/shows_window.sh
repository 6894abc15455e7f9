#!/usr/bin/env bash
# Starts PROGRAM on a private X server and waits for its window: shown, 106 x 168
# pixels (the server runs at 96 pixels per inch) and of the WM_CLASS class CLASS.
# Usage: shows_window.sh PROGRAM CLASS
set -euo pipefail
program=$1 wm_class=$2

work=$(mktemp -d)
xvfb_pid='' program_pid=''
cleanup() {
  [[ -n "$program_pid" ]] && kill "$program_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A server of our own, on the first free display number, which it reports on fd 3.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s "$work/display" ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; echo "FAIL: Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
[[ -s "$work/display" ]] || { echo "FAIL: Xvfb reported no display" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")

"$program" </dev/null >"$work/program.log" 2>&1 &
program_pid=$!

window=''
for _ in $(seq 100); do
  if ! kill -0 "$program_pid" 2>/dev/null; then
    cat "$work/program.log" >&2
    echo "FAIL: the program ended before its window appeared" >&2
    program_pid=''
    exit 1
  fi
  window=$(xwininfo -root -tree 2>/dev/null |
    awk -v class="$wm_class" 'index($0, "\" \"" class "\")") { print $1; exit }')
  if [[ -n "$window" ]] && grep -q 'Map State: IsViewable' <<<"$(xwininfo -id "$window")"; then
    break
  fi
  window=''
  sleep 0.1
done
if [[ -z "$window" ]]; then
  xwininfo -root -tree >&2 || true
  echo "FAIL: no shown window of class $wm_class within 10 s" >&2
  exit 1
fi

info=$(xwininfo -id "$window")
width=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
height=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
if [[ "$width x $height" != "106 x 168" ]]; then
  printf '%s\n' "$info" >&2
  echo "FAIL: the window is $width x $height, not 106 x 168" >&2
  exit 1
fi
echo "window $window of class $wm_class shown, $width x $height"
