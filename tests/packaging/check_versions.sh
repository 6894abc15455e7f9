#!/usr/bin/env bash
# The package's version, the newest Debian changelog entry and the newest AppStream
# release name the same version.
set -euo pipefail
deb_version=$1 changelog=$2 metainfo=$3
status=0
logged=$(dpkg-parsechangelog -l "$changelog" -S Version)
if [[ "$logged" != "$deb_version" ]]; then
  echo "FAIL: debian/changelog starts at $logged, the package is $deb_version" >&2
  status=1
fi
released=$(grep -o -m1 '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
if [[ "$released" != "${deb_version%-*}" ]]; then
  echo "FAIL: the metainfo's newest release is '$released', the program is ${deb_version%-*}" >&2
  status=1
fi
exit $status
