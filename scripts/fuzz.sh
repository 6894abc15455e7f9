#!/usr/bin/env bash
# Builds the key-sequence fuzzers with clang++ and libFuzzer: deskcalc-fuzz-keys with
# AddressSanitizer and UndefinedBehaviorSanitizer, deskcalc-fuzz-keys-plain without
# them and several times faster. Replays every committed input in fuzz/corpus with
# both, then runs both side by side on new key sequences, sharing one corpus, for a
# set time or until a number of sequences is reached. A broken state invariant or a
# sanitizer finding ends the run with a non-zero exit; the input that caused it is
# left in <build>/findings/ (replay it: <build>/deskcalc-fuzz-keys <file>).
# Prints how many sequences each fuzzer ran, and how many a second.
#
# Usage: scripts/fuzz.sh [build folder, default build-fuzz]
#   FUZZ_SECONDS  how long to fuzz (default 300)
#   FUZZ_JOBS     fuzzing processes (default 3, at least 2): a third of them, at least
#                 one, with the sanitizers, the others plain
#   FUZZ_RUNS     stop once about this many sequences have run (default: no limit);
#                 each process takes its share, a sanitizer process a quarter of a
#                 plain one's, as it runs about a quarter as fast
#   JOBS          build jobs (default: the number of cores)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
seconds=${FUZZ_SECONDS:-300}
processes=${FUZZ_JOBS:-3}
runs=${FUZZ_RUNS:-0}
jobs=${JOBS:-$(nproc)}
((processes >= 2)) || processes=2

cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$jobs"

checked=$build/deskcalc-fuzz-keys
plain=$build/deskcalc-fuzz-keys-plain
mkdir -p "$build/corpus" "$build/findings"
rm -f "$build"/fuzz-*.log
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

fail() {
  tail -n 60 "$1" >&2
  echo "fuzz: $2 (full log: $1; inputs that failed: $build/findings/)" >&2
  exit 1
}

# The committed inputs first, each once: a past finding must stay fixed.
for fuzzer in "$checked" "$plain"; do
  log=$build/fuzz-replay-$(basename "$fuzzer").log
  if ! "$fuzzer" -artifact_prefix="$build/findings/" fuzz/corpus/* >"$log" 2>&1; then
    fail "$log" "a committed input fails"
  fi
done

checked_processes=$(( processes / 3 > 0 ? processes / 3 : 1 ))
plain_processes=$(( processes - checked_processes ))
plain_runs=0
checked_runs=0
if ((runs > 0)); then
  # 4 plain shares for each sanitizer process's one.
  shares=$(( 4 * plain_processes + checked_processes ))
  plain_runs=$(( (4 * runs + shares - 1) / shares ))
  checked_runs=$(( (runs + shares - 1) / shares ))
fi

# New inputs go to the build folder's corpus, shared by every process (each reloads
# what the others found); the committed corpus is only read.
declare -A log_of=()
start() {
  local fuzzer=$1 name=$2 limit=$3
  local log=$build/fuzz-$name.log
  "$fuzzer" "$build/corpus" fuzz/corpus -dict=fuzz/keys.dict \
    -max_total_time="$seconds" -runs="$(( limit > 0 ? limit : -1 ))" -max_len=2048 -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$build/findings/" -print_final_stats=1 >"$log" 2>&1 &
  log_of[$!]=$log
}
for ((i = 1; i <= checked_processes; ++i)); do start "$checked" "sanitizers-$i" "$checked_runs"; done
for ((i = 1; i <= plain_processes; ++i)); do start "$plain" "plain-$i" "$plain_runs"; done

began=$(date +%s%N)
# The first process to fail ends the run; the others are stopped.
while ((${#log_of[@]} > 0)); do
  status=0
  wait -n -p finished "${!log_of[@]}" || status=$?
  log=${log_of[$finished]}
  unset "log_of[$finished]"
  if ((status != 0)); then
    for pid in "${!log_of[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait || true
    fail "$log" "a key sequence broke the engine"
  fi
done
milliseconds=$(( ($(date +%s%N) - began) / 1000000 + 1 ))

# Sequences run by the processes whose log names match $1.
count() {
  cat "$build"/fuzz-$1-*.log | sed -n 's/^stat::number_of_executed_units: *//p' |
    awk '{ total += $1 } END { print total + 0 }'
}
checked_count=$(count sanitizers)
plain_count=$(count plain)
rate() { echo $(( $1 * 1000 / milliseconds )); }
printf 'fuzz: %d key sequences in %d s, no finding (with the sanitizers: %d in %d process(es), %d a second; plain: %d in %d process(es), %d a second)\n' \
  $((checked_count + plain_count)) $((milliseconds / 1000)) "$checked_count" "$checked_processes" \
  "$(rate "$checked_count")" "$plain_count" "$plain_processes" "$(rate "$plain_count")" >&2
