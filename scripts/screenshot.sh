#!/usr/bin/env bash
# Renders the calculator on a private Xvfb after a short calculation (12.5 X 4 =,
# the equals key held down) into docs/screenshot.png, twice the real size; then
# the divide-by-zero message box over it under openbox, at display scale 1 and
# at scale 2 (Xft.dpi 192), into docs/message-box-scale1.png and -scale2.png.
# Usage: scripts/screenshot.sh [BUILD_DIR] [OUTPUT.png] [SCALE]
set -euo pipefail
build=${1:-build}
output=${2:-docs/screenshot.png}
scale=${3:-2}
cmake --build "$build" --target deskcalc_screenshot -j "$(nproc)"
mkdir -p "$(dirname "$output")"
"$build/tests/x11/deskcalc_screenshot" "$output" "$scale"
echo "screenshot: wrote $output"
for display_scale in 1 2; do
  message=docs/message-box-scale$display_scale.png
  "$build/tests/x11/deskcalc_screenshot" --message "$display_scale" "$message"
  echo "screenshot: wrote $message"
done
