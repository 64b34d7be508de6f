#!/usr/bin/env bash
# The game in the browser: installs what is missing, builds the web folder
# (build-web/site/) if needed and serves it on http://127.0.0.1:8000/ until
# stopped with Ctrl-C.
set -euo pipefail
cd "$(dirname "$0")"

mkdir -p build-logs
web/install-deps.sh build-logs/web-apt.log
[ -f build-web/site/mondkieselruf.wasm ] || echo "Building the browser edition (output in build-logs/web-build.log) ..."
# An up-to-date folder costs only the check.
web/build.sh > build-logs/web-build.log 2>&1 || { tail -n 40 build-logs/web-build.log; exit 1; }
echo "Serving the game on http://127.0.0.1:8000/ (Ctrl-C stops)"
exec python3 -m http.server 8000 --bind 127.0.0.1 --directory build-web/site
