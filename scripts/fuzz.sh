#!/usr/bin/env bash
# Runs the fuzz targets of the clang-asan build, each for SECONDS, at most JOBS at once.
#   scripts/fuzz.sh SECONDS [JOBS] [TARGET...]     (targets: saved_game profile csv ...)
# New inputs go to build/clang-asan/fuzz/corpus/<target> (the seeds under fuzz/corpus stay as
# they are); a crash leaves its input in build/clang-asan/fuzz/artifacts and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: scripts/fuzz.sh SECONDS [JOBS] [TARGET...]}
jobs=${2:-1}
shift $(( $# >= 2 ? 2 : 1 ))
build=build/clang-asan
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$build"/fuzz/fuzz_*; do targets+=("$(basename "$exe" | sed 's/^fuzz_//')"); done
fi
mkdir -p "$build/fuzz/artifacts" "$build/fuzz/logs"

run_one() {
  local t=$1 exe="$build/fuzz/fuzz_$1" work="$build/fuzz/corpus/$1" log="$build/fuzz/logs/$1.log"
  mkdir -p "$work"
  # -rss_limit_mb and -timeout turn a runaway input into a finding instead of a hung machine.
  if "$exe" "$work" "fuzz/corpus/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="$build/fuzz/artifacts/$t-" >"$log" 2>&1; then
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    echo "fuzz $t: ${runs:-?} executions in ${seconds}s, no crash"
  else
    echo "fuzz $t: FAILED, see $log and $build/fuzz/artifacts/$t-*" >&2
    tail -40 "$log" >&2
    return 1
  fi
}

status=0
pids=()
for t in "${targets[@]}"; do
  run_one "$t" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
