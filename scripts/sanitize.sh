#!/usr/bin/env bash
# Builds the whole project a second time with AddressSanitizer (LeakSanitizer comes
# with it) and UndefinedBehaviorSanitizer, and runs under them the tests that need
# no X server: the engine tests, the key driver test and the in-process window tests.
# Any finding ends its test with a failure, and the script then exits non-zero.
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
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=$sanitizers" >/dev/null
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

groups=(engine window)
ran=0
for group in "${groups[@]}"; do
  if [[ -f "tests/$group/CMakeLists.txt" ]]; then
    echo "sanitize: tests/$group" >&2
    ctest --test-dir "$build/tests/$group" --output-on-failure --no-tests=error -j "$jobs"
    ran=$((ran + 1))
  else
    echo "sanitize: tests/$group does not exist yet, skipped" >&2
  fi
done
if ((ran == 0)); then
  echo "sanitize: no tests to run" >&2
  exit 1
fi
