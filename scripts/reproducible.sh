#!/usr/bin/env bash
# Builds the package twice, from two clones of HEAD at different paths (one build
# folder inside its clone, one outside), with the same SOURCE_DATE_EPOCH, and checks
# that both give the same .deb and .ddeb, byte for byte. Changes not committed are
# not in the clones.
# Usage: scripts/reproducible.sh [FOLDER, default a new temporary one]   (JOBS sets the parallelism)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
top=$(realpath -m "${1:-$(mktemp -d)}")
jobs=${JOBS:-$(nproc)}
half=$(((jobs + 1) / 2))
rm -rf "$top/first" "$top/second"
if [[ -n "$(git -C "$repo" status --porcelain --untracked-files=no)" ]]; then
  echo "reproducible: the changes not committed are not checked" >&2
fi

first_src=$top/first/deskcalc first_build=$top/first/deskcalc/build-package
second_src=$top/second/a/longer/path/src second_build=$top/second/out
git clone --quiet --no-hardlinks "$repo" "$first_src"
git clone --quiet --no-hardlinks "$repo" "$second_src"

JOBS=$half "$first_src/scripts/package.sh" "$first_build" >"$top/first.log" 2>&1 &
first=$!
status=0
JOBS=$half "$second_src/scripts/package.sh" "$second_build" >"$top/second.log" 2>&1 || status=1
wait "$first" || status=1
if ((status != 0)); then
  tail -n 20 "$top/first.log" "$top/second.log" >&2
  echo "reproducible: a package build fails" >&2
  exit 1
fi

for pattern in 'deskcalc_*.deb' 'deskcalc-dbgsym_*.ddeb'; do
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
    echo "reproducible: $(basename "$one") is the same from both clones ($(sha256sum <"$one" | cut -c1-16))" >&2
  fi
done
exit "$status"
