#!/usr/bin/env bash
# Builds the game if needed and starts it in this terminal.
set -euo pipefail
cd "$(dirname "$0")"
if [ ! -x build/mondkieselruf ] || [ -n "$(find console shell save chance story CMakeLists.txt -newer build/mondkieselruf -print -quit)" ]; then
  cmake -S . -B build >/dev/null
  cmake --build build --target mondkieselruf >/dev/null
fi
exec build/mondkieselruf
