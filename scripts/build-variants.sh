#!/usr/bin/env bash
# The builds besides the default one that make test checks, each in a folder of its
# own under FOLDER, warnings as errors throughout:
#   Release (-O3), with its tests run but for the package's and the long session;
#   Debug, MinSizeRel and clang++, built with BUILD_TESTING off and the test-only
#   packages (GoogleTest, zlib) forbidden to CMake, so that neither is looked for.
# With BUILD_TESTING off the program and its two sides are all that is built, and
# they need no shared library but Xlib, the Wayland client, cursor and keymap
# libraries and the C and C++ libraries.
# Usage: scripts/build-variants.sh FOLDER   (JOBS sets the parallelism)
set -euo pipefail
top=$(realpath -m "$1")
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
mkdir -p "$top"
no_test_packages=(-DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_ZLIB=ON)

# name, then the options of its configure
variants=(
  "debug -DCMAKE_BUILD_TYPE=Debug"
  "minsizerel -DCMAKE_BUILD_TYPE=MinSizeRel"
  "clang -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++"
)
# The shared libraries the program may need, as the distribution ships them, in the
# C locale's order (the lists below are sorted in it, whatever the user's locale).
# libgcc_s, which the C++ library loads itself, is left out of the comparison: the
# program's code has no unwind tables and g++ does not name it, clang++ always does.
needed_libraries="libX11.so.6 libc.so.6 libm.so.6 libstdc++.so.6 libwayland-client.so.0 libwayland-cursor.so.0 libxkbcommon.so.0"

build() {
  local name=$1
  shift
  local dir=$top/$name
  echo "build-variants: $name: $*" >&2
  if ! { cmake -S . -B "$dir" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@" && cmake --build "$dir" -j "${JOBS:-$jobs}"; } >"$dir.log" 2>&1; then
    tail -n 40 "$dir.log" >&2
    echo "build-variants: the $name build fails; its log is $dir.log" >&2
    return 1
  fi
}

# Only the program, its two sides and the libraries they are made of: no test, tool
# or benchmark; and together they need no shared library but those above.
only_the_program() {
  local dir=$1 programs needed
  programs=$(find "$dir" -name CMakeFiles -prune -o -type f -perm -u+x -print | sed "s|^$dir/||" | LC_ALL=C sort | tr '\n' ' ')
  if [[ "$programs" != "window/deskcalc window/deskcalc-wayland.so window/deskcalc-x11.so " ]]; then
    echo "$programs" >&2
    echo "build-variants: $dir builds more than window/deskcalc and its two sides" >&2
    return 1
  fi
  needed=$(for elf in deskcalc deskcalc-x11.so deskcalc-wayland.so; do readelf -d "$dir/window/$elf"; done |
    sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | grep -vx 'libgcc_s\.so\.1' | LC_ALL=C sort -u | tr '\n' ' ')
  if [[ "$needed" != "$needed_libraries " ]]; then
    echo "build-variants: $dir/window/deskcalc and its sides need $needed, not $needed_libraries" >&2
    return 1
  fi
}

# The three small builds side by side (configuring is single-threaded), each with a
# share of the jobs.
variant() {
  local words
  read -ra words <<<"$1"
  rm -rf "${top:?}/${words[0]}"
  mkdir -p "$top/${words[0]}"
  build "${words[0]}" "${words[@]:1}" "${no_test_packages[@]}" && only_the_program "$top/${words[0]}"
}
status=0
share=$(((jobs + ${#variants[@]} - 1) / ${#variants[@]}))
pids=()
for v in "${variants[@]}"; do
  JOBS=$share variant "$v" &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done

# An optimised build with its tests.
rm -rf "$top/release"
mkdir -p "$top/release"
if build release -DCMAKE_BUILD_TYPE=Release; then
  ctest --test-dir "$top/release" --output-on-failure --no-tests=error -j "$jobs" -LE '^(packaging|soak)$' || status=1
else
  status=1
fi
exit "$status"
