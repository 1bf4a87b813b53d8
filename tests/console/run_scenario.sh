#!/usr/bin/env bash
# Runs one console scenario: run_scenario.sh BINARY SCRIPT EXPECTED_STATUS [EXPECTED_OUTPUT]
# Each run gets a fresh data folder. With EXPECTED_OUTPUT the printed lines must match it exactly.
# TOWLINE_SCENARIO_ARGS, when set, adds options to the program (such as --config FILE).
set -u
binary=$1 script=$2 expected_status=$3 expected_output=${4:-}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
output=$("$binary" ${TOWLINE_SCENARIO_ARGS:-} --headless --data-dir "$data" --script "$script" 2>"$data/stderr")
status=$?
echo "$output"
if [ "$status" -ne "$expected_status" ]; then
  echo "exit status $status, expected $expected_status" >&2
  cat "$data/stderr" >&2
  exit 1
fi
if [ -n "$expected_output" ] && ! diff -u "$expected_output" <(echo "$output") >&2; then
  echo "output differs from $expected_output" >&2
  exit 1
fi
exit 0
