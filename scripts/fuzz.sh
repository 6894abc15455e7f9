#!/usr/bin/env bash
# Builds the key-sequence fuzzer with clang++ (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer), replays every committed input in fuzz/corpus, then
# feeds the engine new key sequences for a set time. A broken state invariant or a
# sanitizer finding ends the run with a non-zero exit; the input that caused it is
# left in <build>/findings/ (replay it: <build>/deskcalc-fuzz-keys <file>).
# Usage: FUZZ_SECONDS=300 scripts/fuzz.sh [build folder, default build-fuzz]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
seconds=${FUZZ_SECONDS:-300}
jobs=${JOBS:-$(nproc)}

cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$jobs"

fuzzer=$build/deskcalc-fuzz-keys
log=$build/fuzz.log
mkdir -p "$build/corpus" "$build/findings"
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

fail() {
  tail -n 60 "$log" >&2
  echo "fuzz: $1 (full log: $log; inputs that failed: $build/findings/)" >&2
  exit 1
}

# The committed inputs first, each once: a past finding must stay fixed.
if ! "$fuzzer" -artifact_prefix="$build/findings/" fuzz/corpus/* >"$log" 2>&1; then
  fail "a committed input fails"
fi

# New inputs go to the build folder's corpus; the committed one is only read.
if ! "$fuzzer" "$build/corpus" fuzz/corpus -dict=fuzz/keys.dict \
    -max_total_time="$seconds" -max_len=2048 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/findings/" -print_final_stats=1 >>"$log" 2>&1; then
  fail "a key sequence broke the engine"
fi
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
echo "fuzz: ${runs:-?} key sequences in ${seconds} s, no finding" >&2
