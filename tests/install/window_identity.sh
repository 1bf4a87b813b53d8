#!/usr/bin/env bash
# The game's window as a desktop sees it, run under Xvfb: its title, the class a launcher groups it
# by and its icon. window_identity.sh TOWLINE
set -euo pipefail
towline=$1
data=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; rm -rf "$data"' EXIT
"$towline" --data-dir "$data" --frames 100000 --width 640 --height 360 >"$data/out" 2>&1 &
pid=$!
window=""
for _ in $(seq 1 120); do
  window=$(xwininfo -root -tree | awk '/"Towline"/ { print $1; exit }')
  [ -n "$window" ] && break
  sleep 0.5
done
[ -n "$window" ] || { echo "no window titled Towline: $(cat "$data/out")" >&2; exit 1; }
class=$(xprop -id "$window" WM_CLASS)
[ "$class" = 'WM_CLASS(STRING) = "com.towline.transport", "com.towline.transport"' ] || { echo "class: $class" >&2; exit 1; }
icon=$(xprop -id "$window" -len 16 -f _NET_WM_ICON 32c _NET_WM_ICON)
[ "$icon" = '_NET_WM_ICON(CARDINAL) = 256, 256' ] || { echo "icon: $icon" >&2; exit 1; }
echo "window identity: titled Towline, class com.towline.transport, a 256 px icon"
