#!/usr/bin/env bash
# Installs the Debian packages the browser edition needs and are missing:
#   web/install-deps.sh [--tests] LOG
# the compiler (emscripten, with node-acorn for its optimiser under a node
# that is not Debian's), npm and node where there are none, and with --tests
# the browser and its driver. apt-get's output goes to LOG; one line says
# what is being installed, nothing is said when all is there.
set -euo pipefail

tests=0
if [ "${1:-}" = "--tests" ]; then
  tests=1
  shift
fi
log=${1:-/dev/null}

packages=(emscripten node-acorn)
# A node from elsewhere (with its own npm) stays; Debian's npm would fight it.
command -v node > /dev/null || packages+=(nodejs)
command -v npm > /dev/null || packages+=(npm)
[ -x /usr/bin/python3 ] || packages+=(python3)
[ "$tests" -eq 0 ] || packages+=(chromium chromium-driver python3-selenium)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2> /dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0

echo "web: installing ${missing[*]} (apt-get output in $log)"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
{
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q -o DPkg::Lock::Timeout=600 "${missing[@]}"
} >> "$log" 2>&1
