#!/usr/bin/env bash
# Runs again, under a German and a French locale, whose decimal separator is a comma,
# every test whose outcome a locale can change: all but the package's checks, the
# long session (the same clicks as the X server tests, only more of them) and the
# checks under the other desktops (the same program, other window managers). First it
# checks that the readout never shows a comma: the key driver must print, key for
# key, the same readouts as under the C locale.
# Every test process adopts the locale of its environment before main (a preloaded
# setlocale), so the locale is really in force and not only named in LC_ALL.
# Usage: scripts/locale-tests.sh [build folder, default build]   (JOBS sets the parallelism)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${JOBS:-$(nproc)}
locales=(de_DE.UTF-8 fr_FR.UTF-8)

for l in "${locales[@]}"; do
  if ! locale -a 2>/dev/null | grep -qix "${l%.UTF-8}.utf8"; then
    echo "locale-tests: the locale $l is missing; scripts/install-deps.sh generates it" >&2
    exit 1
  fi
done

driver=$build/tools/keys/deskcalc-keys
if [[ ! -x "$driver" ]]; then
  echo "locale-tests: no key driver at $driver; build the project first" >&2
  exit 1
fi

# Absolute: the tests run in folders of their own, and the preload must still be found.
work=$(realpath -m "$build/locale-tests")
mkdir -p "$work"
adopt=$work/adopt-locale.so
cat >"$work/adopt-locale.cpp" <<'EOF'
// Puts the environment's locale in force, for C and C++ formatting alike, before main.
#include <clocale>
#include <locale>
#include <stdexcept>

__attribute__((constructor)) static void AdoptEnvironmentLocale() {
  try {
    std::locale::global(std::locale(""));
  } catch (const std::runtime_error&) {
    std::setlocale(LC_ALL, "");
  }
}
EOF
"${CXX:-g++}" -std=c++20 -O1 -shared -fPIC -Wall -Wextra -Werror \
  -o "$adopt" "$work/adopt-locale.cpp"

# Key sequences for the driver, in the keys of the keypad's table as the driver names
# them (--names): the fuzzer's committed inputs, one key per character (the keys
# named by one character), and random sequences that reach every key, long entries
# and results included.
mapfile -t keys < <("$driver" --names)
((${#keys[@]} > 0)) || { echo "locale-tests: the key driver names no keys" >&2; exit 1; }
one_character=''
for k in "${keys[@]}"; do
  ((${#k} == 1)) && one_character+=$k
done
# tr reads a "-" in its set as a range unless it comes last.
[[ "$one_character" == *-* ]] && one_character="${one_character//-/}-"
sequences=$work/sequences.txt
for f in fuzz/corpus/*; do
  tr -cd "$one_character" <"$f" | sed 's/./& /g; s/ $//'
  echo
done >"$sequences"
awk -v names="${keys[*]}" 'BEGIN {
  srand(20261220)
  count = split(names, key, " ")
  for (line = 0; line < 3000; ++line) {
    n = 1 + int(rand() * 40)
    text = ""
    for (i = 0; i < n; ++i) {
      k = key[1 + int(rand() * count)]
      repeat = rand() < 0.03 ? 16 : 1   # now and then a run of one key: long entries
      for (r = 0; r < repeat; ++r) text = text (text == "" ? "" : " ") k
    }
    print text
  }
}' >>"$sequences"

LC_ALL=C "$driver" <"$sequences" >"$work/readouts.C"
status=0
for l in "${locales[@]}"; do
  LC_ALL=$l LD_PRELOAD=$adopt "$driver" <"$sequences" >"$work/readouts.$l"
  if grep -q ',' "$work/readouts.$l"; then
    echo "locale-tests: under $l the readout shows a comma:" >&2
    grep -n ',' "$work/readouts.$l" | head -n 5 >&2
    status=1
  fi
  if ! cmp -s "$work/readouts.C" "$work/readouts.$l"; then
    echo "locale-tests: under $l the readouts differ from those under C:" >&2
    diff "$work/readouts.C" "$work/readouts.$l" | head -n 10 >&2
    status=1
  fi
done
((status == 0)) || exit "$status"
echo "locale-tests: $(wc -l <"$sequences") key sequences give the same readouts under ${locales[*]} as under C" >&2

for l in "${locales[@]}"; do
  echo "locale-tests: the tests under $l" >&2
  LC_ALL=$l LD_PRELOAD=$adopt \
    ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" -LE '^(packaging|soak|desktops)$'
done
