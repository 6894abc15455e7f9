#!/usr/bin/env bash
# Builds the Debian package the way Debian builds it, from debian/: a copy of the
# sources under FOLDER/deskcalc-<version>/ (the files under version control and
# those not yet added but not ignored, in a git checkout; else the tree without its
# build folders), then `dpkg-buildpackage -us -uc -b` with nocheck. The package,
# deskcalc_*.deb, its debug symbols, deskcalc-dbgsym_*.deb, and the .changes and
# .buildinfo land in FOLDER. dpkg-buildpackage sets SOURCE_DATE_EPOCH from
# debian/changelog and dh_fixperms the modes, so the same sources give the same
# package, byte for byte, wherever and under whichever umask they are built.
# Usage: scripts/package.sh FOLDER   (JOBS sets the parallelism)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "$1")
jobs=${JOBS:-$(nproc)}
version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
copy=$out/deskcalc-${version%-*}

rm -rf "$copy"
rm -f "$out"/deskcalc_* "$out"/deskcalc-dbgsym_*
mkdir -p "$copy"
# A tree unpacked inside another checkout (a build folder) is no checkout of its own.
if [[ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" == "$src" ]]; then
  (cd "$src" && git ls-files -z --cached --others --exclude-standard --deduplicate |
    xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) |
    tar -C "$src" --null -T - -cf - | tar -C "$copy" -xf -
else
  # What dpkg-buildpackage leaves in the tree is left out as well as the build folders
  # and FOLDER itself.
  tar -C "$src" -cf - --exclude="./${out#"$src"/}" --exclude='./build*' --exclude='./obj-*' --exclude='./debian/.debhelper' \
    --exclude='./debian/deskcalc' --exclude='./debian/tmp' --exclude='./debian/files' \
    --exclude='./debian/*.substvars' --exclude='./debian/debhelper-build-stamp' . | tar -C "$copy" -xf -
fi

if ! (cd "$copy" && DEB_BUILD_OPTIONS=$(echo nocheck parallel=$jobs ${DEB_BUILD_OPTIONS:-}) \
    dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1; then
  tail -n 40 "$out/build.log" >&2
  echo "package: dpkg-buildpackage fails; its log is $out/build.log" >&2
  exit 1
fi
ls "$out"/deskcalc_*.deb "$out"/deskcalc-dbgsym_*.deb
