#!/usr/bin/env bash
# The package's control fields and the files it puts on the system: a stripped program
# and its two stripped sides (X and Wayland, loaded as modules),
# run-time dependencies only, and every file a desktop looks for, in its place.
# Usage: check_deb_contents.sh PACKAGE_FOLDER VERSION APP_ID ICON_SIZES RUNTIME_PACKAGES
#   (the last two comma-separated)
set -euo pipefail
source "$(dirname "$0")/deb_path.sh" "$1"
version=$2 app_id=$3 icon_sizes=$4 runtime_packages=$5
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == deskcalc ]] || fail "Package is '$(field Package)'"
[[ "$(field Version)" == "$version" ]] || fail "Version is '$(field Version)', not $version"
[[ "$(field Section)" == utils ]] || fail "Section is '$(field Section)'"
[[ "$(field Priority)" == optional ]] || fail "Priority is '$(field Priority)'"
[[ -n "$(field Maintainer)" ]] || fail "no Maintainer"
(($(field Description | wc -l) > 3)) || fail "the description has no extended text"

# Run-time dependencies only, from the libraries the program loads: the packages
# named (versions aside) are exactly those expected, no font library, no headers,
# compilers or build tools.
depends=$(field Depends)
echo "Depends: $depends"
named=$(tr ',' '\n' <<<"$depends" | sed -E 's/^ *//; s/[ (].*//' | sort -u)
wanted=$(tr ',' '\n' <<<"$runtime_packages" | sort -u)
[[ "$named" == "$wanted" ]] ||
  fail "Depends differs from the expected packages: $(diff <(echo "$wanted") <(echo "$named") | grep '^[<>]' | tr '\n' ' ')"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
usr=$root/usr
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
sides=("lib/$multiarch/deskcalc/deskcalc-x11.so" "lib/$multiarch/deskcalc/deskcalc-wayland.so")
expected=(
  bin/deskcalc
  "${sides[@]}"
  "share/applications/$app_id.desktop"
  "share/metainfo/$app_id.metainfo.xml"
  share/man/man1/deskcalc.1.gz
  share/doc/deskcalc/copyright
  share/doc/deskcalc/changelog.Debian.gz
)
IFS=, read -ra sizes <<<"$icon_sizes"
for size in "${sizes[@]}"; do
  expected+=("share/icons/hicolor/${size}x$size/apps/deskcalc.png")
done
for path in "${expected[@]}"; do
  [[ -f "$usr/$path" ]] || fail "the package lacks /usr/$path"
done
# Nothing else: no development tools, libraries or headers from the build.
while IFS= read -r path; do
  grep -qxF "${path#usr/}" <<<"$(printf '%s\n' "${expected[@]}")" || fail "the package holds an unexpected /$path"
done < <(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort)

program=$usr/bin/deskcalc
if [[ -f "$program" ]]; then
  [[ -x "$program" ]] || fail "/usr/bin/deskcalc is not executable"
  kind=$(file -b "$program")
  [[ "$kind" == ELF*", stripped"* ]] || fail "/usr/bin/deskcalc is not a stripped ELF program: $kind"
fi
for side in "${sides[@]}"; do
  [[ -f "$usr/$side" ]] || continue
  kind=$(file -b "$usr/$side")
  [[ "$kind" == "ELF"*"shared object"*", stripped"* ]] || fail "/usr/$side is not a stripped shared object: $kind"
done
for size in "${sizes[@]}"; do
  icon=$usr/share/icons/hicolor/${size}x$size/apps/deskcalc.png
  [[ -f "$icon" ]] || continue
  kind=$(file -b "$icon")
  [[ "$kind" == "PNG image data, $size x $size,"* ]] || fail "the ${size}x$size icon is $kind"
done

# The AppStream data seen together with the menu entry and icons it refers to.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree finds faults"

if ((failures > 0)); then
  echo "$failures check(s) failed on $deb" >&2
  exit 1
fi
