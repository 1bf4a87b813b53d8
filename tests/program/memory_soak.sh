#!/usr/bin/env bash
# Long play in the window, compressed: MainScene and ParkingScene loaded in turn through the console,
# WARMUP loads first, then LOADS more. The resident size after them must stay within ALLOWED_KB of
# the one after the warm-up: whatever a scene makes (meshes, textures, kept UI pictures) goes with it
# or sits in a bounded cache the next load reuses. Run under Xvfb.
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
{
    alternate "$warmup"
    echo "screenshot $folder/warm.png"
    echo "seconds 1"
    alternate "$loads"
    echo "screenshot $folder/end.png"
    echo "seconds 1"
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

started=$(date +%s)
warm=$(resident_at "$folder/warm.png")
end=$(resident_at "$folder/end.png")
status=0
wait "$pid" || status=$?
mb() { awk -v kb="$1" 'BEGIN { printf "%.1f MB", kb / 1024 }'; }
echo "resident size after $warmup loads: $(mb "$warm"); after $((warmup + loads)): $(mb "$end")" \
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
