#!/usr/bin/env bash
# Peak resident memory of an idle headless run: idle_memory.sh PATH/TO/towline
set -euo pipefail
binary=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
printf 'frames 300\n' > "$data/idle.console"
/usr/bin/time -f '%M' -o "$data/rss" "$binary" --headless --data-dir "$data" --script "$data/idle.console" >/dev/null
echo "idle headless run: peak resident memory $(( $(cat "$data/rss") / 1024 )) MB (target: under 40 MB)"
