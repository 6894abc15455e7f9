#!/usr/bin/env bash
# Runs a checking tool and fails when it fails or has anything to say: the tools
# used here print their warnings but still exit with 0.
set -uo pipefail
output=$("$@" 2>&1)
status=$?
if ((status != 0)) || [[ -n "$output" ]]; then
  printf '%s\n' "$output"
  echo "FAIL: '$*' exited with $status and printed the above" >&2
  exit 1
fi
