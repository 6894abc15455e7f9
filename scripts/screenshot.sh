#!/usr/bin/env bash
# Renders the calculator on a private Xvfb after a short calculation (12.5 X 4 =,
# the equals key held down) into docs/screenshot.png, twice the real size.
# Usage: scripts/screenshot.sh [BUILD_DIR] [OUTPUT.png] [SCALE]
set -euo pipefail
build=${1:-build}
output=${2:-docs/screenshot.png}
scale=${3:-2}
cmake --build "$build" --target deskcalc_screenshot -j "$(nproc)"
mkdir -p "$(dirname "$output")"
"$build/tests/x11/deskcalc_screenshot" "$output" "$scale"
echo "screenshot: wrote $output"
