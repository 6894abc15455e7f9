#!/usr/bin/env bash
# The packaged program and its sides carry the distribution's hardening: hardening-check finds
# PIE, the stack protector, fortified functions, full RELRO and immediate binding;
# every compile line carries the flags, and every object of the program was
# compiled with control-flow protection.
# hardening-check's control-flow line is left out: it asks for the IBT/SHSTK mark
# on the whole program, which the linker gives only when every input carries it,
# and Debian 12's C start files (Scrt1.o, crti.o) carry none.
# Usage: check_hardening.sh PACKAGE_BUILD_FOLDER
set -euo pipefail
build=$1
source "$(dirname "$0")/deb_path.sh" "$build"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
# The program and the two sides it loads, each.
while IFS= read -r -d '' elf; do
  hardening-check --nocfprotection "$elf" || fail "hardening-check finds the above in ${elf#"$root"}"
done < <(find "$root/usr/bin/deskcalc" "$root/usr/lib" -type f \( -name deskcalc -o -name '*.so' \) -print0)

# The distribution's flags on every compile line, C++ and C (the Wayland protocols'
# code that wayland-scanner writes), CPPFLAGS' among them, and none twice
# (debhelper adds CPPFLAGS to CXXFLAGS and CFLAGS already).
while IFS= read -r -d '' flags; do
  language=CXX
  grep -q '^C_FLAGS = ' "$flags" && language=C
  for flag in -D_FORTIFY_SOURCE=2 -fstack-protector-strong -fcf-protection; do
    grep -q -- "^${language}_FLAGS = .*$flag" "$flags" || fail "${flags#"$build"/} compiles without $flag"
  done
  twice=$(sed -n "s/^${language}_FLAGS = //p" "$flags" | tr ' ' '\n' | grep -v '^$' | sort | uniq -d | tr '\n' ' ')
  [[ -z "$twice" ]] || fail "${flags#"$build"/} gives twice: $twice"
done < <(find "$build" -path '*/CMakeFiles/*' -name flags.make -print0)

objects=0
while IFS= read -r -d '' object; do
  objects=$((objects + 1))
  grep -q 'x86 feature: IBT, SHSTK' <<<"$(readelf -n "$object")" ||
    fail "${object#"$build"/} was compiled without control-flow protection"
done < <(find "$build" -path '*/CMakeFiles/*' -name '*.o' -print0)
((objects > 0)) || fail "no objects in $build"
echo "$objects objects compiled with control-flow protection"

((failures == 0)) || exit 1
