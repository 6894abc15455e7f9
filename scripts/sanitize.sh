#!/usr/bin/env bash
# Builds the whole project a second time with AddressSanitizer (LeakSanitizer comes
# with it) and UndefinedBehaviorSanitizer, and runs under them every test but the
# package's checks (they check a package, not a build) and the long session (the
# same clicks as the X server tests, only many more): the engine, picture and
# in-process window tests, and the real program on its X servers under every
# desktop of `make test`, the harness instrumented too. Any finding ends its test
# with a failure, and the script then exits non-zero.
# Usage: scripts/sanitize.sh [build folder, default build-asan]   (JOBS sets the parallelism)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}
jobs=${JOBS:-$(nproc)}

# Asserts stay on (no NDEBUG); -O1 keeps the run quick. The two float checks are not
# part of -fsanitize=undefined in g++: a division carried out by a zero, or a double
# converted to an integer it does not fit, would be a fault here.
sanitizers=address,undefined,float-divide-by-zero,float-cast-overflow
flags="-O1 -g -fsanitize=$sanitizers -fno-sanitize-recover=all -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS"

# Warnings stay warnings here, whatever an earlier configure of the folder chose:
# GCC's flow analysis misfires on instrumented code (std::regex at -O1), and the
# builds `make` configures already treat every warning as an error.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=$sanitizers" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=$sanitizers" \
  -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=$sanitizers" >/dev/null
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" -LE '^(packaging|soak)$'
