#!/usr/bin/env bash
# The debug information sits in the debug package (debhelper's deskcalc-dbgsym_*.deb)
# beside the package: the program and its two sides
# are stripped and each links to /usr/lib/debug/.build-id/<id>.debug, which the debug
# package holds with its symbols and line tables; both md5sums lists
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
# The program and its two sides, each stripped, linking to its own debug file.
elves=("$work/root/usr/bin/deskcalc")
while IFS= read -r -d '' side; do elves+=("$side"); done < <(find "$work/root/usr/lib" -path '*/deskcalc/*.so' -print0)
((${#elves[@]} == 3)) || fail "the package holds ${#elves[@]} programs and sides, not the program and its two sides"
ids=()
for elf in "${elves[@]}"; do
  name=${elf#"$work/root"}
  id=$(readelf -n "$elf" | sed -n 's/^ *Build ID: //p')
  [[ -n "$id" ]] || { fail "$name has no build id"; continue; }
  ids+=("$id")
  debug=$work/root/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug
  if [[ -f "$debug" ]]; then
    [[ "$(readelf -n "$debug" 2>/dev/null | sed -n 's/^ *Build ID: //p')" == "$id" ]] || fail "$debug has another build id"
    sections=$(readelf -S -W "$debug" 2>/dev/null)
    for section in .debug_info .debug_line .symtab; do
      grep -q " $section " <<<"$sections" || fail "$debug has no $section"
    done
  else
    fail "the debug package has no /usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug for $name"
  fi
  link=$(readelf -p .gnu_debuglink "$elf" | sed -n 's/^ *\[ *0\] *//p')
  [[ "$link" == "${id:2}.debug" ]] || fail "$name's debug link names '$link', not ${id:2}.debug"
  [[ "$(file -b "$elf")" == *", stripped"* ]] || fail "$name is not stripped"
done
[[ "$(tr ' ' '\n' <<<"$(field Build-Ids)" | sort | xargs)" == "$(printf '%s\n' "${ids[@]}" | sort | xargs)" ]] ||
  fail "the debug package is for build ids '$(field Build-Ids)', the program and its sides have '${ids[*]}'"
# Its changelog and copyright are those of the package, through a link to its folder.
[[ "$(readlink "$work/root/usr/share/doc/deskcalc-dbgsym")" == deskcalc ]] ||
  fail "the debug package has no /usr/share/doc/deskcalc-dbgsym -> deskcalc link"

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
