#!/usr/bin/env bash
# Long play in the window, compressed: MainScene and ParkingScene loaded in turn through the console,
# WARMUP loads first, then LOADS more. The resident size after them must stay within ALLOWED_KB of
# the one after the warm-up: whatever a scene makes (meshes, textures, kept UI pictures) goes with it
# or sits in a bounded cache the next load reuses. Each size is the smallest of three measured two
# loads apart: one measurement swings by several MB with what the program's threads happened to hold
# at that moment (most on a loaded machine), while a leak keeps all three up. Run under Xvfb.
# Usage: memory_soak.sh TOWLINE [LOADS [WARMUP [ALLOWED_KB]]]
set -euo pipefail
program=$1
loads=${2:-300}
warmup=${3:-20}
allowed_kb=${4:-5120}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

alternate() {
    for ((i = 0; i < $1; ++i)); do
        if ((i % 2)); then echo "load ParkingScene"; else echo "load MainScene"; fi
    done
}
# Each screenshot marks a point to measure at; the script idles while it is measured.
marks() {
    for n in 0 1 2; do
        alternate 2
        echo "screenshot $folder/$1$n.png"
        echo "seconds 1"
    done
}
{
    alternate "$warmup"
    marks warm
    alternate "$loads"
    marks end
} >"$folder/soak.console"

"$program" --width 1280 --height 720 --data-dir "$folder/data" --script "$folder/soak.console" \
    >"$folder/output.txt" 2>&1 &
pid=$!

# The program's resident size in KB once `marker` is written.
resident_at() {
    while [[ ! -f $1 ]]; do
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "the program ended before $(basename "$1") was written:" >&2
            cat "$folder/output.txt" >&2
            exit 1
        fi
        sleep 0.05
    done
    awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"
}

# The smallest resident size at the three marks named `name`0..2.
smallest_at() {
    local least=
    for n in 0 1 2; do
        local kb
        kb=$(resident_at "$folder/$1$n.png")
        if [[ -z $least ]] || ((kb < least)); then least=$kb; fi
    done
    echo "$least"
}

started=$(date +%s)
warm=$(smallest_at warm)
end=$(smallest_at end)
status=0
wait "$pid" || status=$?
mb() { awk -v kb="$1" 'BEGIN { printf "%.1f MB", kb / 1024 }'; }
echo "resident size after $warmup loads: $(mb "$warm"); after $loads more: $(mb "$end")" \
    "(growth $(mb $((end - warm))), allowed $(mb "$allowed_kb")); $(($(date +%s) - started)) s"
if ((status != 0)); then
    echo "the script failed (exit status $status):"
    cat "$folder/output.txt"
    exit 1
fi
if ((end - warm > allowed_kb)); then
    echo "FAIL: the resident size grew by more than allowed over $loads loads"
    exit 1
fi
