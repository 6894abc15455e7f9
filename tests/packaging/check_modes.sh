#!/usr/bin/env bash
# The modes and owners in the package and its debug package, whatever the umask of
# the build: every folder 0755, every file 0644 but the program's 0755 (its sides, shared objects, 0644 as
# Debian's libraries are), all owned by
# root. A build under umask 0002 would otherwise give 0775 and 0664.
# Usage: check_modes.sh PACKAGE_FOLDER
set -euo pipefail
build=$1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

shopt -s nullglob
packages=("$build"/deskcalc_*.deb "$build"/deskcalc-dbgsym_*.deb)
shopt -u nullglob
((${#packages[@]} == 2)) || { echo "FAIL: expected the package and its debug package in $build, found ${#packages[@]}" >&2; exit 1; }

for package in "${packages[@]}"; do
  while read -r mode owner _ _ _ path _; do
    path=${path#.}
    case "$mode" in
      d*) wanted=drwxr-xr-x ;;
      l*) wanted=lrwxrwxrwx ;;
      *) if [[ "$path" == /usr/bin/deskcalc ]]; then wanted=-rwxr-xr-x; else wanted=-rw-r--r--; fi ;;
    esac
    [[ "$mode" == "$wanted" ]] || fail "$(basename "$package"): $path is $mode, not $wanted"
    [[ "$owner" == root/root ]] || fail "$(basename "$package"): $path is owned by $owner"
  done < <(dpkg-deb -c "$package")
done
((failures == 0)) || exit 1
echo "$(basename "${packages[0]}") and $(basename "${packages[1]}"): folders 0755, files 0644, the program 0755"
