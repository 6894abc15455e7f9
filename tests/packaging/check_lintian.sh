#!/usr/bin/env bash
# lintian finds no error in the package; its warnings are shown for the reader.
set -euo pipefail
source "$(dirname "$0")/deb_path.sh" "$1"
lintian --fail-on error --tag-display-limit 0 --display-info "$deb"
