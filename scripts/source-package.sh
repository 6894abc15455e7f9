#!/usr/bin/env bash
# Builds deskcalc as Debian builds it: the release tarball from `make dist`, named as
# the .orig.tar.gz, unpacked, then `dpkg-buildpackage -us -uc` (source and binary
# packages) with nocheck; then lintian, pedantic and with its informational tags, on
# the .changes, which names the source package (.dsc, tarballs) and both binary
# packages. The only tag let through is initial-upload-closes-no-bugs: no Debian bug
# asks for the package. dpkg-buildpackage's own tests (dh_auto_test) are left out
# here: make test runs them through ctest already. Given the folder of a `make package`
# build of a checkout with nothing uncommitted, the packages of both builds must be the
# same, byte for byte: make package makes the package Debian would.
# `make dist` needs a git checkout: from an unpacked tarball this is skipped.
# Usage: scripts/source-package.sh FOLDER [PACKAGE_FOLDER]   (JOBS sets the parallelism;
# DEB_BUILD_OPTIONS is passed on, so DEB_BUILD_OPTIONS= runs the tests too)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
top=$(realpath -m "$1")
package=${2:+$(realpath -m "$2")}
jobs=${JOBS:-$(nproc)}
if [[ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" != "$src" ]]; then
  echo "source-package: skipped, make dist needs a git checkout" >&2
  exit 0
fi
if [[ -n "$(git -C "$src" status --porcelain)" ]]; then
  echo "source-package: the changes not committed are not in the tarball: not compared with make package" >&2
  package=''
fi

rm -rf "$top"
mkdir -p "$top"
tarball=$(make -C "$src" --no-print-directory dist BUILD="$top" | tail -n 1)
version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
upstream=${version%-*}
mv "$tarball" "$top/deskcalc_$upstream.orig.tar.gz"
tar -C "$top" -xzf "$top/deskcalc_$upstream.orig.tar.gz"

if ! (cd "$top/deskcalc-$upstream" &&
  DEB_BUILD_OPTIONS=$(echo ${DEB_BUILD_OPTIONS-nocheck} parallel=$jobs) dpkg-buildpackage -us -uc) >"$top/build.log" 2>&1; then
  tail -n 40 "$top/build.log" >&2
  echo "source-package: dpkg-buildpackage fails; its log is $top/build.log" >&2
  exit 1
fi
changes=$top/deskcalc_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).changes
if ! lintian --pedantic --display-info --display-experimental --tag-display-limit 0 \
    --suppress-tags initial-upload-closes-no-bugs \
    --fail-on error,warning,info,pedantic,experimental "$changes"; then
  echo "source-package: lintian finds the above in $changes" >&2
  exit 1
fi
echo "source-package: $(basename "$changes") built from the tarball; lintian finds nothing" >&2
if [[ -n "$package" ]]; then
  for built in "$top"/deskcalc_*.deb "$top"/deskcalc-dbgsym_*.deb; do
    if ! cmp -s "$built" "$package/$(basename "$built")"; then
      echo "source-package: $(basename "$built") differs from the one make package built in $package" >&2
      exit 1
    fi
  done
  echo "source-package: the packages are those make package built, byte for byte" >&2
fi
