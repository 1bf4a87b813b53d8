#!/usr/bin/env bash
# Removes what `make install` put under $DESTDIR/PREFIX: uninstall.sh BUILD_DIR PREFIX. The files are
# those the build installs (listed by installing it into a scratch folder), then the game's own
# folders if nothing else is left in them; shared folders (bin, share/applications, ...) stay.
set -euo pipefail
build=$1 prefix=$2
root="${DESTDIR:-}$prefix"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
DESTDIR="$scratch" cmake --install "$build" --prefix "$prefix" --strip >/dev/null
cd "$scratch$prefix"
find . \( -type f -o -type l \) -print0 | while IFS= read -r -d '' file; do
  rm -f "$root/${file#./}"
done
for own in share/towline lib/towline; do
  if [ -d "$root/$own" ]; then find "$root/$own" -depth -type d -empty -delete; fi
done
echo "uninstalled towline from $root"
