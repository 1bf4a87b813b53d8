#!/usr/bin/env bash
# Bad input as a player or level designer meets it: bad_input.sh TOWLINE CONTENT
# Broken content, configuration and scripts each end the run with exit status 2 and one line naming
# the file and what is wrong, where it is; nothing hangs, nothing is read past its cap.
set -uo pipefail
towline=$1 shipped=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "bad input: $*" >&2; failures=$((failures + 1)); }
printf 'load MainScene\nframes 1\n' >"$work/play.console"

# expect NAME STATUS MESSAGE COMMAND...: the run exits with STATUS, within 60 s, and prints MESSAGE
# (a grep -E pattern) on one line; the terminal gets at most three lines.
expect() {
  local name=$1 status=$2 message=$3
  shift 3
  local data="$work/data-$RANDOM"
  timeout 60 "$@" --data-dir "$data" >"$work/out" 2>&1 </dev/null
  local got=$?
  [ "$got" -eq "$status" ] || fail "$name: exit status $got, expected $status: $(head -c 2000 "$work/out")"
  [ "$(grep -cE -- "$message" "$work/out")" -eq 1 ] || fail "$name: no one line matching '$message' in: $(head -c 2000 "$work/out")"
  [ "$(wc -l <"$work/out")" -le 3 ] || fail "$name: $(wc -l <"$work/out") lines printed: $(head -c 2000 "$work/out")"
}

# spoiled FILE EDIT: a copy of the shipped content with FILE replaced by what EDIT prints on the original.
spoiled() {
  local folder="$work/content-$RANDOM"
  cp -r "$shipped" "$folder"
  python3 -c "$2" <"$shipped/$1" >"$folder/$1.new" && mv "$folder/$1.new" "$folder/$1"
  echo "$folder"
}

play() { echo "$towline" --headless --script "$work/play.console" --content "$1"; }

c=$(spoiled missions.json 'import sys; print(sys.stdin.read().replace("[140, 0, 40, 0]", "[1e400, 0, 40, 0]", 1))')
expect "a number too large in missions.json" 2 'missions\.json: line [0-9]+, column [0-9]+: number 1e400 is too large' $(play "$c")
c=$(spoiled parking.json 'import sys; t = sys.stdin.read().rstrip(); print(t[:-1] + ",}")')
expect "a trailing comma in parking.json" 2 'parking\.json: line [0-9]+, column [0-9]+: .*expected' $(play "$c")
c=$(spoiled vehicles.json 'import json, sys; d = json.load(sys.stdin); del d["trucks"]; print(json.dumps(d))')
expect "vehicles.json without its trucks" 2 'vehicles\.json: trucks: the section is missing' $(play "$c")
c=$(spoiled vehicles.json 'import json, sys; d = json.load(sys.stdin); d["cars"]["car1"]["mass"] = "heavy"; print(json.dumps(d))')
expect "a broken car in vehicles.json" 2 'vehicles\.json: cars\.car1' $(play "$c")
c=$(spoiled lang/French.json 'import sys; print(sys.stdin.read()[:300])')
expect "a cut language file" 2 'French\.json: line [0-9]+, column [0-9]+' $(play "$c")
c=$(spoiled depot_jobs.json 'import sys; sys.stdout.buffer.write(sys.stdin.read().replace("Job1", "Job\xff", 1).encode("latin-1"))')
expect "depot_jobs.json that is not UTF-8" 2 'depot_jobs\.json: line [0-9]+, column [0-9]+' $(play "$c")
c=$(spoiled world.json 'import sys; print(sys.stdin.read().replace("\"places\"", "\"placse\"", 1))')
expect "an unknown key in world.json" 2 'world\.json: .*placse' $(play "$c")

mkdir "$work/folder"
mkfifo "$work/fifo"
printf '{"game": {}, }' >"$work/trailing.json"
expect "--config naming a folder" 2 'folder: is a folder, not a file' "$towline" --headless --script "$work/play.console" --config "$work/folder"
expect "--config naming a FIFO" 2 'fifo: is a pipe, not a file' "$towline" --headless --script "$work/play.console" --config "$work/fifo"
expect "--config with a trailing comma" 2 'trailing\.json: line 1, column 1[0-9]: .*expected' "$towline" --headless --script "$work/play.console" --config "$work/trailing.json"

expect "--script naming a folder" 2 'cannot run the script .*folder: is a folder, not a file' "$towline" --headless --script "$work/folder"
expect "--script /dev/zero" 2 'cannot run the script /dev/zero: is a device, not a file' "$towline" --headless --script /dev/zero
expect "--script naming a FIFO" 2 'cannot run the script .*fifo: is a pipe, not a file' "$towline" --headless --script "$work/fifo"
head -c 9000000 /dev/zero >"$work/zeros"
expect "endless standard input" 2 '^ERROR line 1: the script goes on past 8388608 bytes' sh -c "$towline --headless --script - \"\$@\" <'$work/zeros'" sh
for seconds in inf nan 1e308 1e400 -1; do
  printf 'load MainScene\nseconds %s\n' "$seconds" >"$work/seconds.console"
  expect "seconds $seconds" 2 '^ERROR line 2: usage: seconds S' "$towline" --headless --script "$work/seconds.console"
done
printf 'frames 99999999999999999999\n' >"$work/frames.console"
expect "frames past a long" 2 '^ERROR line 1: usage: frames N' "$towline" --headless --script "$work/frames.console"

[ "$failures" -eq 0 ] || exit 1
echo "bad input: every case answered"
