#!/usr/bin/env bash
# Builds the game if needed and starts it in this terminal, in the folder you
# called it from: that is where the game keeps its save file.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game="$here/build/mondkieselruf"
if [ ! -x "$game" ] || [ -n "$(cd "$here" && find console shell save chance story CMakeLists.txt -newer "$game" -print -quit)" ]; then
  echo "building..." >&2
  cmake -S "$here" -B "$here/build" >/dev/null
  cmake --build "$here/build" --target mondkieselruf >/dev/null
fi
exec "$game"
