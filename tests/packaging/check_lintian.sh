#!/usr/bin/env bash
# lintian, pedantic and with its informational tags, finds nothing in the package.
# Left out: initial-upload-closes-no-bugs, as the package is not uploaded to
# Debian and there is no bug asking for it.
set -euo pipefail
source "$(dirname "$0")/deb_path.sh" "$1"
lintian --pedantic --display-info --display-experimental --tag-display-limit 0 \
  --suppress-tags initial-upload-closes-no-bugs \
  --fail-on error,warning,info,pedantic,experimental "$deb"
