#!/usr/bin/env bash
# Builds the Debian package afresh into its own folder.
set -euo pipefail
cpack=$1 config=$2 out=$3
rm -rf "$out"
"$cpack" -G DEB --config "$config" -B "$out"
ls "$out"/deskcalc_*.deb
