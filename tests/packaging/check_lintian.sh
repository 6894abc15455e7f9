#!/usr/bin/env bash
# lintian, pedantic and with its informational tags, finds nothing in the package and
# its debug package: it is given the .changes of the build, which names both.
# Left out: initial-upload-closes-no-bugs, as the package is not uploaded to
# Debian and there is no bug asking for it.
# Usage: check_lintian.sh PACKAGE_FOLDER
set -euo pipefail
shopt -s nullglob
changes=("$1"/deskcalc_*.changes)
shopt -u nullglob
((${#changes[@]} == 1)) || { echo "FAIL: expected one deskcalc_*.changes in $1, found ${#changes[@]}" >&2; exit 1; }
grep -q ' deskcalc-dbgsym_[^ ]*\.deb$' "${changes[0]}" || { echo "FAIL: ${changes[0]} names no debug package" >&2; exit 1; }
lintian --pedantic --display-info --display-experimental --tag-display-limit 0 \
  --suppress-tags initial-upload-closes-no-bugs \
  --fail-on error,warning,info,pedantic,experimental "${changes[0]}"
