#!/usr/bin/env bash
# LICENSE, the Debian copyright file and the AppStream data declare one licence and
# one holder: the MIT (Expat) text word for word, the same copyright line, and the
# authors named in AUTHORS.
set -euo pipefail
license=$1 copyright=$2 metainfo=$3 authors=$4
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The licence text of the copyright file's stanza, its leading space and " ." lines undone.
expat=$(awk '/^License: Expat$/ { n++ } n == 2 && /^ / { sub(/^ /, ""); if ($0 == ".") $0 = ""; print }' "$copyright")
body=$(sed -n '/^Permission is hereby granted/,$p' "$license")
[[ -n "$expat" ]] || fail "$copyright has no Expat licence text"
[[ "$body" == "$expat" ]] || fail "the licence text of $license differs from the one in $copyright"
grep -q '^Files: \*$' "$copyright" || fail "$copyright does not cover every file"
grep -qx 'License: Expat' <<<"$(grep -A2 '^Files: \*$' "$copyright")" || fail "$copyright does not give every file the Expat licence"

holder=$(sed -n 's/^Copyright (c) //p' "$license")
declared=$(sed -n 's/^Copyright: //p' "$copyright")
[[ -n "$holder" ]] || fail "$license names no copyright holder"
[[ "$holder" == "$declared" ]] || fail "$license says '$holder', $copyright says '$declared'"

[[ "$(grep -o '<project_license>[^<]*' "$metainfo" | cut -d'>' -f2)" == MIT ]] ||
  fail "the metainfo's project_license is not MIT"
developer=$(grep -o '<developer_name>[^<]*' "$metainfo" | cut -d'>' -f2)
[[ -n "$developer" && "$holder" == *"$developer"* ]] || fail "the metainfo's developer '$developer' is not the holder '$holder'"

# The holder is the authors as a group: AUTHORS names them, each with an address.
[[ "$holder" == *AUTHORS* ]] || fail "the holder '$holder' does not point at AUTHORS"
grep -Eq '^[^<]+ <[^@>]+@[^>]+>$' <<<"$(grep -v '^#' "$authors")" || fail "$authors names no author with an address"
if grep -Evq '^[^<]+ <[^@>]+@[^>]+>$' <<<"$(grep -v '^#' "$authors" | grep -v '^$')"; then
  fail "$authors has a line that is not 'Name <address>'"
fi

((failures == 0)) || exit 1
