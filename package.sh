#!/usr/bin/env bash
# Builds the Debian package of the game in build-deb/ and prints its path as
# the last line. Installs the Debian packages the build needs first.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
out="$here/build-deb"

rm -rf "$out"
mkdir -p "$out"
tools/apt-install.sh "$out/apt.log" build-essential dpkg-dev debhelper cmake

# dpkg-buildpackage writes its results next to the source tree, so it builds
# a copy of the tree inside build-deb/: the results land there, and the
# checkout stays clean. The copy holds what git tracks or would track (the
# work in progress included, build folders not); without git, everything
# but the build folders.
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
arch=$(dpkg --print-architecture)
deb="$out/mondkieselruf_${version}_${arch}.deb"
src="$out/mondkieselruf-${version%-*}"
mkdir -p "$src"
if git -C "$here" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf - | tar -xf - -C "$src"
else
  tar --exclude='./build*' --exclude='./obj-*' -cf - . | tar -xf - -C "$src"
fi

echo "Building the package (log: build-deb/build.log)"
if ! (cd "$src" && dpkg-buildpackage -us -uc -b) > "$out/build.log" 2>&1; then
  tail -n 40 "$out/build.log"
  echo "dpkg-buildpackage failed (whole output in build-deb/build.log)"
  exit 1
fi
[ -f "$deb" ] || { echo "dpkg-buildpackage made no $deb"; exit 1; }
echo "$deb"
