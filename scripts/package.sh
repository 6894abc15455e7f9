#!/usr/bin/env bash
# Builds the Debian package as a distribution builds it: a build folder of its own,
# configured with BUILD_TESTING off and the flags dpkg-buildflags gives with every
# hardening feature on (stack protector, _FORTIFY_SOURCE, PIE, full RELRO with
# BIND_NOW, control-flow protection), then CPack. The package, deskcalc_*.deb, and
# its debug symbols, deskcalc-dbgsym_*.ddeb, land in that folder.
# SOURCE_DATE_EPOCH defaults to the time of the newest changelog entry, so the same
# sources give the same package, byte for byte, wherever they are built.
# Usage: scripts/package.sh BUILD [cmake options]   (JOBS sets the parallelism)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "$1")
shift
jobs=${JOBS:-$(nproc)}

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l "$src/packaging/changelog.Debian" -S Timestamp)}
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# From the source folder, so that its path is the one the flags map away.
eval "$(cd "$src" && dpkg-buildflags --export=sh)"
# Debian 12's dpkg-buildflags (1.21) knows no control-flow and no stack-clash
# protection; later ones give both with hardening=+all on amd64.
for flag in -fcf-protection -fstack-clash-protection; do
  [[ " $CXXFLAGS " == *" $flag "* ]] || CXXFLAGS+=" $flag"
done

# The flags count on the first configure only: start afresh when they changed.
flags="$CPPFLAGS $CXXFLAGS $LDFLAGS $*"
if [[ -f "$build/CMakeCache.txt" && "$(cat "$build/.package-flags" 2>/dev/null)" != "$flags" ]]; then
  rm -rf "$build"
fi
mkdir -p "$build"
cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF "$@" >/dev/null
printf '%s' "$flags" >"$build/.package-flags"
cmake --build "$build" -j "$jobs"
rm -f "$build"/deskcalc_*.deb "$build"/deskcalc-dbgsym_*.ddeb
(cd "$build" && cpack -G DEB --config CPackConfig.cmake -B "$build" >/dev/null)

# CPack 3.25 writes the debug package's md5sums with the path of its staging folder
# in front of each file: packed again with the paths dpkg expects.
for ddeb in "$build"/deskcalc-dbgsym_*.ddeb; do
  unpacked=$(mktemp -d)
  dpkg-deb -R "$ddeb" "$unpacked/root"
  find "$unpacked/root/usr" -type f -exec chmod 0644 {} +
  sed -i -E 's|^([0-9a-f]{32})  /.*/_CPack_Packages/[^/]+/DEB/[^/]+/|\1  |' "$unpacked/root/DEBIAN/md5sums"
  dpkg-deb --root-owner-group -Zxz --build "$unpacked/root" "$ddeb" >/dev/null
  rm -rf "$unpacked"
done
ls "$build"/deskcalc_*.deb "$build"/deskcalc-dbgsym_*.ddeb
