#!/usr/bin/env bash
# Builds the package twice as `make package` builds it, at two paths (one copy of
# the sources under a longer path than the other) and under two umasks: the first
# through `make package` under umask 0002, the second through scripts/package.sh
# under umask 0022. Both must give the same .deb and debug .deb, byte for byte, and
# the first the modes of a package (tests/packaging/check_modes.sh). package.sh
# copies the sources, changes not yet committed among them, and needs no git.
# Usage: scripts/reproducible.sh [FOLDER, default a new temporary one]   (JOBS sets the parallelism)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
top=$(realpath -m "${1:-$(mktemp -d)}")
jobs=${JOBS:-$(nproc)}
half=$(((jobs + 1) / 2))
rm -rf "$top/first" "$top/second"
mkdir -p "$top"

first_build=$top/first/package second_build=$top/second/a/much/longer/path/out
(umask 0002 && make -C "$repo" --no-print-directory package BUILD="$top/first" JOBS=$half) >"$top/first.log" 2>&1 &
first=$!
status=0
(umask 0022 && JOBS=$half "$repo/scripts/package.sh" "$second_build") >"$top/second.log" 2>&1 || status=1
wait "$first" || status=1
if ((status != 0)); then
  tail -n 20 "$top/first.log" "$top/second.log" >&2
  echo "reproducible: a package build fails" >&2
  exit 1
fi

"$repo/tests/packaging/check_modes.sh" "$first_build" >&2 || { echo "reproducible: the package built under umask 0002 has other modes" >&2; status=1; }
for pattern in 'deskcalc_*.deb' 'deskcalc-dbgsym_*.deb'; do
  one=$(find "$first_build" -maxdepth 1 -name "$pattern")
  two=$(find "$second_build" -maxdepth 1 -name "$pattern")
  if [[ -z "$one" || -z "$two" ]]; then
    echo "reproducible: no $pattern from one of the builds" >&2
    status=1
  elif ! cmp -s "$one" "$two"; then
    echo "reproducible: $(basename "$one") differs between $first_build and $second_build:" >&2
    for package in "$one" "$two"; do
      dpkg-deb -x "$package" "$package.files"
      dpkg-deb -e "$package" "$package.files/DEBIAN"
    done
    diff -r "$one.files" "$two.files" >&2 || true
    status=1
  else
    echo "reproducible: $(basename "$one") is the same from both builds ($(sha256sum <"$one" | cut -c1-16))" >&2
  fi
done
exit "$status"
