# Sourced by the package checks: sets deb to the one package in the folder $1.
shopt -s nullglob
debs=("$1"/deskcalc_*.deb)
shopt -u nullglob
if ((${#debs[@]} != 1)); then
  echo "FAIL: expected one deskcalc_*.deb in $1, found ${#debs[@]}" >&2
  exit 1
fi
deb=${debs[0]}
