#!/usr/bin/env bash
# Removes what `make install` put under $DESTDIR/PREFIX: uninstall.sh BUILD_DIR PREFIX. The files are
# those the build installs (listed by installing it into a scratch folder); the folders they leave
# empty go too, except, on the real system (no DESTDIR), the shared ones such as bin/ and
# share/applications/.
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
shared='^(bin|lib|share|share/applications|share/icons|share/icons/hicolor|share/man|share/man/man6|share/metainfo)$'
find . -mindepth 1 -depth -type d -print0 | while IFS= read -r -d '' folder; do
  folder=${folder#./}
  if [ -z "${DESTDIR:-}" ] && [[ $folder =~ $shared ]]; then continue; fi
  rmdir "$root/$folder" 2>/dev/null || true
done
echo "uninstalled towline from $root"
