#!/usr/bin/env bash
# `make dist` packs the files under version control at HEAD but those marked
# export-ignore, and nothing else, under one deskcalc-<version>/ folder: debian/ is
# in it, the CI's files and git's are not. The build offers no other source package.
# Usage: check_dist.sh SOURCE_FOLDER BUILD_FOLDER VERSION   (exits 77, skipped, outside git)
set -euo pipefail
src=$1 build=$2 version=$3
[[ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" == "$src" ]] || { echo "not a git checkout: skipped"; exit 77; }
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

out=$build/dist-check
rm -rf "$out"
make -C "$src" --no-print-directory dist BUILD="$out" >/dev/null
tarball=$out/deskcalc-$version.tar.gz
[[ -f "$tarball" ]] || { echo "FAIL: make dist made no $tarball" >&2; exit 1; }
packed=$(tar -tzf "$tarball" | grep -v '/$' | sort)
tracked=$(git -C "$src" ls-tree -r --name-only HEAD |
  git -C "$src" check-attr --stdin export-ignore | sed -n 's/: export-ignore: unspecified$//p' |
  sed "s|^|deskcalc-$version/|" | sort)
for left_out in .ci/run .gitignore .gitattributes; do
  ! grep -qxF "deskcalc-$version/$left_out" <<<"$packed" || fail "the tarball holds $left_out"
done
for wanted in debian/control debian/rules debian/changelog debian/copyright debian/source/format; do
  grep -qxF "deskcalc-$version/$wanted" <<<"$packed" || fail "the tarball lacks $wanted"
done
[[ "$packed" == "$tracked" ]] ||
  fail "the tarball and HEAD differ: $(diff <(echo "$tracked") <(echo "$packed") | grep '^[<>]' | head -n 5 | tr '\n' ' ')"
rm -rf "$out"

cmake --build "$build" --target help | grep -qw package_source && fail "the build offers a package_source target"
((failures == 0)) || exit 1
