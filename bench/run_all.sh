#!/usr/bin/env bash
# Runs every benchmark program of a build: run_all.sh BUILD_DIR. Each prints its table and writes its
# JSON to BUILD_DIR/results/bench_NAME.json, which bench/report.py turns into the README's table. The
# preference store's files go to BUILD_DIR/scratch: a real disk, as a player's is.
set -euo pipefail
build=$1
mkdir -p "$build/results" "$build/scratch"
export TOWLINE_BENCH_DIR="$build/scratch"
# The cores the run was given (make bench BENCH_CORES=... pins it), for the table to name.
cores=$(awk '/^Cpus_allowed_list/ {print $2}' /proc/self/status)
for program in "$build"/bench/bench_*; do
  [ -x "$program" ] || continue
  name=$(basename "$program")
  echo "== $name"
  "$program" --benchmark_out="$build/results/$name.json" --benchmark_out_format=json \
    --benchmark_context=cores="$cores"
done
