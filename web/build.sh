#!/usr/bin/env bash
# Builds the browser edition into build-web/site/: the game with Debian's
# emscripten, the terminal emulator from the lockfile. Needs emscripten,
# node-acorn and npm (web/install-deps.sh installs what is missing).
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian's emscripten runs its JavaScript optimiser with the system node; a
# node that is not Debian's own finds Debian's acorn only here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

if [ ! -f web/node_modules/@xterm/xterm/lib/xterm.js ]; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi
emcmake cmake -S . -B build-web
cmake --build build-web -j "${MK_JOBS:-2}"
