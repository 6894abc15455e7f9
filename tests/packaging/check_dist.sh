#!/usr/bin/env bash
# `make dist` packs the files under version control at HEAD and nothing else, under
# one deskcalc-<version>/ folder; the build offers no other source package (CPack's
# package_source would pack the build folder).
# Usage: check_dist.sh SOURCE_FOLDER BUILD_FOLDER VERSION   (exits 77, skipped, outside git)
set -euo pipefail
src=$1 build=$2 version=$3
git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "not a git work tree: skipped"; exit 77; }
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

out=$build/dist-check
rm -rf "$out"
make -C "$src" --no-print-directory dist BUILD="$out" >/dev/null
tarball=$out/deskcalc-$version.tar.gz
[[ -f "$tarball" ]] || { echo "FAIL: make dist made no $tarball" >&2; exit 1; }
packed=$(tar -tzf "$tarball" | grep -v '/$' | sort)
tracked=$(git -C "$src" ls-tree -r --name-only HEAD | sed "s|^|deskcalc-$version/|" | sort)
[[ "$packed" == "$tracked" ]] ||
  fail "the tarball and HEAD differ: $(diff <(echo "$tracked") <(echo "$packed") | grep '^[<>]' | head -n 5 | tr '\n' ' ')"
rm -rf "$out"

cmake --build "$build" --target help | grep -qw package_source && fail "the build offers CPack's package_source"
((failures == 0)) || exit 1
