#!/usr/bin/env bash
# What `make bench` runs: installs the peers the benchmark compares with (xcalc,
# galculator), builds deskcalc and the benchmark, and runs bench/keys_memory and
# bench/startup, which print the tables recorded in bench/README.md, then
# bench/wayland_startup (deskcalc's Wayland window under a headless weston).
# Usage: scripts/bench.sh [build-folder] [startup options: --launches N --also NAME=PATH ...]
# JOBS sets the build's parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true

scripts/install-deps.sh --bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target deskcalc_bench_startup deskcalc_bench_keys_memory \
  deskcalc_bench_wayland_startup
"$build/bench/keys_memory" "$build/tools/keys/deskcalc-keys"
"$build/bench/startup" "$@"
exec "$build/bench/wayland_startup"
