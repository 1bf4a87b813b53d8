#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR as `make install` does, moves the installed tree elsewhere,
# plays a mission with the moved program, validates the desktop files, then uninstalls and checks
# nothing is left. install_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1 build=$2
prefix=/usr/local
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

DESTDIR="$work/staged" cmake --install "$build" --prefix "$prefix" --strip >/dev/null
mv "$work/staged" "$work/moved"
root="$work/moved$prefix"
program="$root/bin/towline"

# The engine and the game are in the program: it loads no library of theirs, from the build or elsewhere.
own=$(ldd "$program" | grep -E 'lib(engine|game|towline)_' || true)
[ -z "$own" ] || fail "the installed program loads the project's libraries: $own"

version=$("$program" --version | grep -Eo '^towline [0-9]+\.[0-9]+\.[0-9]+' | cut -d' ' -f2) ||
  fail "--version printed nothing useful"

home="$work/home"
mkdir -p "$home"
output=$(cd "$work" && env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME HOME="$home" \
  "$program" --headless --script "$source_dir/tests/install/mission.console") ||
  fail "the moved program did not play the mission: $output"
grep -q 'levelNoText' <<<"$output" || fail "no mission text in: $output"
log="$home/.local/state/towline/towline.log"
head -n 1 "$log" | grep -Fq "content $root/share/towline;" || fail "the run did not use the installed content: $(head -n 1 "$log")"

for size in 48 64 128 256 512; do
  [ -f "$root/share/icons/hicolor/${size}x$size/apps/com.towline.transport.png" ] || fail "no $size px icon"
done
head -n 1 "$root/share/man/man6/towline.6" | grep -Fq "Towline $version" || fail "the man page is not of $version"
grep -Fq "<release version=\"$version\"" "$root/share/metainfo/com.towline.transport.metainfo.xml" ||
  fail "the metainfo has no release $version"
if command -v desktop-file-validate >/dev/null && command -v appstreamcli >/dev/null; then
  desktop-file-validate "$root/share/applications/com.towline.transport.desktop"
  appstreamcli validate --no-net "$root/share/metainfo/com.towline.transport.metainfo.xml" >/dev/null ||
    appstreamcli validate --no-net "$root/share/metainfo/com.towline.transport.metainfo.xml"
else
  fail "desktop-file-validate or appstreamcli is missing (scripts/setup --tests installs them)"
fi

DESTDIR="$work/moved" bash "$source_dir/desktop/uninstall.sh" "$build" "$prefix" >/dev/null
left=$(find "$root" -mindepth 1 -print)
[ -z "$left" ] || fail "uninstall left behind: $left"
echo "install test: installed, moved, played a mission, validated and uninstalled"
