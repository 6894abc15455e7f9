#!/usr/bin/env bash
# `make install` into a scratch DESTDIR, then `make uninstall`: the install builds
# the program alone (BUILD_TESTING off), puts in place the files the package holds
# (with the licence in place of Debian's copyright file and changelog), the program
# stripped and without the compilers' notes, and the uninstall takes every one of
# them away again.
# Usage: scripts/install-check.sh FOLDER [PACKAGE_FOLDER]   (JOBS sets the parallelism)
set -euo pipefail
top=$(realpath -m "$1")
package=${2:+$(realpath -m "$2")}
cd "$(dirname "$0")/.."
rm -rf "$top"
mkdir -p "$top"
dest=$top/root
failures=0
fail() { echo "install-check: $*" >&2; failures=$((failures + 1)); }

if ! make --no-print-directory install INSTALL_BUILD="$top/build" DESTDIR="$dest" PREFIX=/usr JOBS="${JOBS:-$(nproc)}" \
    >"$top/install.log" 2>&1; then
  tail -n 40 "$top/install.log" >&2
  echo "install-check: make install fails" >&2
  exit 1
fi

built=$(find "$top/build" -name CMakeFiles -prune -o -type f -perm -u+x -print | sed "s|^$top/build/||" | sort | xargs)
[[ "$built" == "window/deskcalc window/deskcalc-wayland.so window/deskcalc-x11.so" ]] ||
  fail "make install built more than the calculator and its two sides: $built"

program=$dest/usr/bin/deskcalc
sides=$(find "$dest/usr/lib" -path '*/deskcalc/*.so' | sort)
[[ $(wc -w <<<"$sides") == 2 ]] || fail "make install puts $(wc -w <<<"$sides") sides in place, not two: $sides"
for elf in "$program" $sides; do
  [[ "$(file -b "$elf")" == ELF*", stripped"* ]] || fail "the installed ${elf#"$dest"} is not stripped"
  readelf -S -W "$elf" | grep -q ' \.comment ' && fail "the installed ${elf#"$dest"} keeps its .comment section"
done
# An unpacked copy finds its sides through its run path, relative to itself.
said=$(DESKCALC_BACKEND=x11 DISPLAY= "$program" 2>&1 || true)
[[ "$said" == *"no display to open"* ]] || fail "the installed program does not reach its X side: $said"

installed=$(cd "$dest" && find . -type f | sed 's|^\./||' | sort)
# Debian's own files are the package's alone; the upstream install carries the
# licence instead, which the package has in its copyright file.
docs=usr/share/doc/deskcalc
for debian_only in "$docs/changelog.Debian.gz" "$docs/copyright"; do
  [[ ! -e "$dest/$debian_only" ]] || fail "make install puts Debian's /$debian_only in place"
done
[[ -f "$dest/$docs/LICENSE" ]] || fail "make install puts no /$docs/LICENSE in place"
if [[ -n "$package" ]]; then
  source tests/packaging/deb_path.sh "$package"
  packaged=$(dpkg-deb -c "$deb" | awk '$1 !~ /^[dl]/ { sub(/^\.\//, "", $6); print $6 }' |
    sed "\|^$docs/changelog.Debian.gz\$|d; s|^$docs/copyright\$|$docs/LICENSE|" | sort)
  [[ "$installed" == "$packaged" ]] ||
    fail "make install and the package put different files in place: $(diff <(echo "$packaged") <(echo "$installed") | grep '^[<>]' | tr '\n' ' ')"
fi

make --no-print-directory uninstall INSTALL_BUILD="$top/build" >"$top/uninstall.log" 2>&1 || fail "make uninstall fails"
left=$(cd "$dest" && find . -type f -o -type l)
[[ -z "$left" ]] || fail "make uninstall leaves $left"
[[ ! -e "$top/build/installed-files.txt" ]] || fail "make uninstall keeps the list of installed files"

((failures == 0)) || exit 1
echo "install-check: make install put $(wc -l <<<"$installed") files in place, make uninstall took them away" >&2
