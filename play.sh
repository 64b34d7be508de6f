#!/usr/bin/env bash
# Builds the game if needed and starts it in this terminal, in the folder you
# called it from: that is where the game keeps its save file.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game="$here/build/mondkieselruf"
if [ ! -x "$game" ] || [ -n "$(cd "$here" && find console shell save chance story CMakeLists.txt -newer "$game" -print -quit)" ]; then
  # A fresh Debian machine may lack the tools to build the game: they are
  # installed first (root or sudo is needed only then).
  missing=()
  command -v cmake >/dev/null || missing+=(cmake)
  command -v c++ >/dev/null || command -v g++ >/dev/null || command -v clang++ >/dev/null || missing+=(g++)
  command -v make >/dev/null || command -v ninja >/dev/null || missing+=(make)
  if [ ${#missing[@]} -gt 0 ]; then
    mkdir -p "$here/build-logs"
    "$here/tools/apt-install.sh" "$here/build-logs/play-apt.log" "${missing[@]}" >&2 ||
      { echo "The game needs CMake and a C++20 compiler." >&2; exit 1; }
  fi
  echo "building..." >&2
  cmake -S "$here" -B "$here/build" >/dev/null
  cmake --build "$here/build" --target mondkieselruf >/dev/null
fi
exec "$game"
