#!/usr/bin/env bash
# The program's folders and log as a player meets them: player_folders.sh TOWLINE
# A fresh player, a player from the one-folder layout, --data-dir, log rotation and levels.
set -euo pipefail
towline=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "player folders: $*" >&2; exit 1; }
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state"
config="$XDG_CONFIG_HOME/towline" data="$XDG_DATA_HOME/towline" state="$XDG_STATE_HOME/towline"
script="$work/run.console"
printf 'load Startup\nseconds 3\nexpect prefs get SavedByAnOlderRun == 4321\n' >"$script"
play() { "$towline" --headless --script "$script" "$@" >"$work/out" 2>"$work/err"; }

# A fresh player: each kind in its own folder.
XDG_CONFIG_HOME="$work/fresh/config" XDG_DATA_HOME="$work/fresh/data" XDG_STATE_HOME="$work/fresh/state" \
  "$towline" --headless --script - <<<"frames 1" >/dev/null 2>&1 || fail "a fresh run failed"
[ -f "$work/fresh/data/towline/prefs.db" ] && [ -f "$work/fresh/state/towline/towline.log" ] &&
  [ -d "$work/fresh/config/towline" ] && [ ! -e "$work/fresh/data/towline/towline.log" ] ||
  fail "a fresh run's folders: $(find "$work/fresh")"

# A player of the one-folder layout: progress, settings and the log all in the data folder.
mkdir -p "$data"
printf 'prefs set SavedByAnOlderRun 4321\n' | "$towline" --headless --data-dir "$data" --script - >/dev/null 2>&1
echo '{ "width": 1600, "height": 900, "fullscreen": false, "quality": "auto" }' >"$data/window.json"
echo '{}' >"$data/controls.json"
echo "[info] a run from before" >>"$data/towline.log"
play || fail "the player's progress was not kept: $(cat "$work/out" "$work/err")"
[ -f "$config/window.json" ] && [ -f "$config/controls.json" ] || fail "settings not moved to $config"
grep -q 1600 "$config/window.json" || fail "window.json changed on the way"
[ ! -e "$data/window.json" ] && [ ! -e "$data/towline.log" ] || fail "old files left in $data"
grep -q "a run from before" "$state/towline.log.1" || fail "the old log was not kept as towline.log.1"
grep -q "moved $data/window.json to the settings folder" "$state/towline.log" || fail "no log line for the move"
head -n 1 "$state/towline.log" | grep -Eq "^[0-9T:.-]+Z \[info\] towline [0-9.]+.*settings $config; data $data; log $state/towline.log; GL driver: none" ||
  fail "the log's first line: $(head -n 1 "$state/towline.log")"

# Every run after keeps four before it; the ad networks' lines only at debug.
for run in 1 2 3 4 5; do play || fail "run $run"; done
[ -f "$state/towline.log.4" ] && [ ! -e "$state/towline.log.5" ] || fail "the log keeps $(ls "$state")"
! grep -q "Adapter: PrimaryCore" "$state/towline.log" || fail "ad network debug lines in the log at info"
TOWLINE_LOG_LEVEL=debug play || fail "run at debug"
grep -q "\[debug\] Adapter: PrimaryCore is initialized" "$state/towline.log" || fail "no debug lines at debug"
play --log-level info && ! grep -q "\[debug\]" "$state/towline.log" || fail "--log-level info still logs debug"

# An error exit names the log.
printf 'expect prefs get SavedByAnOlderRun == 1\n' >"$script"
! play || fail "a failed expect exited 0"
grep -Fq "towline: the log of this run is $state/towline.log" "$work/err" || fail "no log path on error: $(cat "$work/err")"

# --data-dir: everything in one folder, the XDG folders untouched.
one="$work/one"
rm -rf "$config" "$state"
printf 'frames 2\n' >"$script"
play --data-dir "$one" || fail "--data-dir run"
[ -f "$one/towline.log" ] && [ -f "$one/prefs.db" ] && [ ! -e "$config" ] && [ ! -e "$state" ] || fail "--data-dir did not keep everything in $one"
echo "player folders: fresh, one-folder layout, --data-dir, rotation and levels behave"
