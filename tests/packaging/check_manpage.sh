#!/usr/bin/env bash
# The manual page renders with man and with groff's full warnings without a complaint.
set -euo pipefail
page=$1
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
warnings+=$(groff -ww -z -man -Tutf8 "$page" 2>&1)
if [[ -n "$warnings" ]]; then
  printf '%s\n' "$warnings"
  echo "FAIL: $page renders with warnings" >&2
  exit 1
fi
# A page that renders to nothing would pass the above too.
text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS"; do
  grep -q "^$section" <<<"$text" || { echo "FAIL: no $section section in $page" >&2; exit 1; }
done
