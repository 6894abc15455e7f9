#!/usr/bin/env bash
# The debug information sits in the debug package (debhelper's deskcalc-dbgsym_*.deb)
# beside the package: the program
# is stripped and links to /usr/lib/debug/.build-id/<id>.debug, which the debug
# package holds with the program's symbols and line tables; both md5sums lists
# name the files as dpkg does, relative to /.
# Usage: check_debug_package.sh PACKAGE_BUILD_FOLDER VERSION
set -euo pipefail
build=$1 version=$2
source "$(dirname "$0")/deb_path.sh" "$build"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

shopt -s nullglob
dbgsyms=("$build"/deskcalc-dbgsym_*.deb)
shopt -u nullglob
((${#dbgsyms[@]} == 1)) || { echo "FAIL: expected one deskcalc-dbgsym_*.deb in $build, found ${#dbgsyms[@]}" >&2; exit 1; }
dbgsym=${dbgsyms[0]}

field() { dpkg-deb -f "$dbgsym" "$1"; }
[[ "$(field Package)" == deskcalc-dbgsym ]] || fail "the debug package is called '$(field Package)'"
[[ "$(field Depends)" == "deskcalc (= $version)" ]] || fail "the debug package depends on '$(field Depends)'"
[[ "$(field Section)" == debug ]] || fail "the debug package is in section '$(field Section)'"
[[ "$(field Package-Type)" == "" ]] || fail "the debug package has Package-Type '$(field Package-Type)'"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg -x "$deb" "$work/root"
dpkg -x "$dbgsym" "$work/root"
program=$work/root/usr/bin/deskcalc
id=$(readelf -n "$program" | sed -n 's/^ *Build ID: //p')
[[ -n "$id" ]] || fail "/usr/bin/deskcalc has no build id"
[[ "$(field Build-Ids)" == "$id" ]] || fail "the debug package is for build id '$(field Build-Ids)', the program has '$id'"
debug=$work/root/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug
if [[ -f "$debug" ]]; then
  [[ "$(readelf -n "$debug" 2>/dev/null | sed -n 's/^ *Build ID: //p')" == "$id" ]] || fail "$debug has another build id"
  sections=$(readelf -S -W "$debug" 2>/dev/null)
  for section in .debug_info .debug_line .symtab; do
    grep -q " $section " <<<"$sections" || fail "$debug has no $section"
  done
else
  fail "the debug package has no /usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug"
fi
# Its changelog and copyright are those of the package, through a link to its folder.
[[ "$(readlink "$work/root/usr/share/doc/deskcalc-dbgsym")" == deskcalc ]] ||
  fail "the debug package has no /usr/share/doc/deskcalc-dbgsym -> deskcalc link"
link=$(readelf -p .gnu_debuglink "$program" | sed -n 's/^ *\[ *0\] *//p')
[[ "$link" == "${id:2}.debug" ]] || fail "the program's debug link names '$link', not ${id:2}.debug"
[[ "$(file -b "$program")" == *", stripped"* ]] || fail "/usr/bin/deskcalc is not stripped"

# md5sums: every line "<md5>  <path relative to />", and each sum right.
for package in "$deb" "$dbgsym"; do
  dpkg-deb -e "$package" "$work/control"
  while read -r sum path; do
    [[ "$path" != /* && -f "$work/root/$path" ]] || { fail "$(basename "$package"): md5sums names '$path'"; continue; }
    [[ "$(md5sum <"$work/root/$path" | cut -d' ' -f1)" == "$sum" ]] || fail "$(basename "$package"): wrong md5sum of $path"
  done <"$work/control/md5sums"
  rm -rf "$work/control"
done

((failures == 0)) || exit 1
