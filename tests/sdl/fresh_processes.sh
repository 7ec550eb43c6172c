#!/usr/bin/env bash
# Runs one test in many fresh processes, four at a time: a decoder that sets
# itself up on first use races only once per process, so one process proves
# little. Fails if any run fails, and says how many did.
#   fresh_processes.sh TEST_PROGRAM GTEST_FILTER RUNS
set -uo pipefail
program=$1 filter=$2 runs=$3
failed=0
for ((i = 0; i < runs; i += 4)); do
  pids=()
  for ((j = i; j < i + 4 && j < runs; ++j)); do
    "$program" --gtest_filter="$filter" >/dev/null 2>&1 &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=$((failed + 1)); done
done
echo "$filter: $failed of $runs fresh processes failed"
[ "$failed" -eq 0 ]
