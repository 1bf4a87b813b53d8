#!/usr/bin/env bash
# Runs every fuzz target for longer than the test suite does: run_fuzzers.sh BUILD_DIR SECONDS
# Each starts from its committed seed corpus and what earlier runs found (BUILD_DIR/tests/fuzz/found);
# a crash leaves its input in the current folder and fails the run.
set -euo pipefail
build=$1 seconds=$2
source=$(cd "$(dirname "$0")" && pwd)
status=0
for fuzzer in "$build"/tests/fuzz/clang/*_fuzzer; do
  name=$(basename "$fuzzer" _fuzzer)
  found="$build/tests/fuzz/found/$name"
  mkdir -p "$found"
  echo "== $name: $seconds s, seed corpus $(ls "$source/corpus/$name" | wc -l) files"
  log="$build/tests/fuzz/$name.log"
  fuzzed=0
  "$fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    "$found" "$source/corpus/$name" >"$log" 2>&1 || fuzzed=$?
  grep -E "^stat::(number_of_executed_units|peak_rss_mb)|^Done [0-9]+ runs|ERROR|SUMMARY" "$log" || true
  [ "$fuzzed" -eq 0 ] || { echo "$name: FAILED (see $log)"; status=1; }
  echo "   corpus now $(ls "$found" | wc -l) found + $(ls "$source/corpus/$name" | wc -l) seeds"
done
exit $status
