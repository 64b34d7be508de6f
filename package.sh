#!/usr/bin/env bash
# Builds the Debian package of the game in build-deb/ and prints its path as
# the last line. Installs the Debian packages the build needs first.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
out="$here/build-deb"

packages=(build-essential dpkg-dev debhelper cmake)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

rm -rf "$out"
mkdir -p "$out"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]} (log: build-deb/apt.log)"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  if ! { "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=300 update -qq &&
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=300 install -y -qq "${missing[@]}"; } > "$out/apt.log" 2>&1; then
    tail -n 20 "$out/apt.log"
    echo "installing ${missing[*]} failed (whole output in build-deb/apt.log)"
    exit 1
  fi
fi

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
