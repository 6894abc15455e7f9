#!/usr/bin/env bash
# Starts the calculator from a build folder (default: build).
set -euo pipefail
build=${1:-build}
exec "$build/window/deskcalc"
