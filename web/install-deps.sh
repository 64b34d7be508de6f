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

"$(dirname "$0")/../tools/apt-install.sh" "$log" "${packages[@]}"
