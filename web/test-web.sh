#!/usr/bin/env bash
# The browser stage of ./test.sh: installs what is missing, builds the web
# folder, serves it on 127.0.0.1 on a free port and runs the browser tests in
# headless Chromium.
#   web/test-web.sh [SUMMARY]
# Prints one line "web: N passed, N failed"; appends "N N" to SUMMARY when
# given. Exit status 1 when anything failed. Logs in build-logs/web*.log.
set -uo pipefail
cd "$(dirname "$0")/.."

summary=${1:-}
logs=build-logs
mkdir -p "$logs"
log=$logs/web.log
server=

finish() {
  local passed=$1 failed=$2 note=$3
  echo "web: $passed passed, $failed failed ($note)"
  [ -z "$summary" ] || echo "$passed $failed" >> "$summary"
  [ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
  exit $?
}
trap '[ -z "$server" ] || kill "$server" 2> /dev/null' EXIT

web/install-deps.sh --tests "$logs/web-apt.log" || finish 0 1 "packages could not be installed, see $logs/web-apt.log"

build_log=$logs/web-build.log
: > "$build_log"
web/build.sh >> "$build_log" 2>&1 || { tail -n 40 "$build_log"; finish 0 1 "the build failed, see $build_log"; }
# The test back end's screens to compare with, and the terminal edition to
# load a downloaded save; build/ is the plain build.
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build >> "$build_log" 2>&1 || finish 0 1 "the plain build failed, see $build_log"
fi
cmake --build build -j "${MK_JOBS:-2}" --target mk_screen_after mondkieselruf >> "$build_log" 2>&1 ||
  { tail -n 40 "$build_log"; finish 0 1 "the plain build failed, see $build_log"; }

port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site > "$logs/web-server.log" 2>&1 &
server=$!
for _ in $(seq 50); do
  /usr/bin/python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2> /dev/null && break
  sleep 0.1
done

timeout 900 /usr/bin/python3 web/tests/test_web.py "http://127.0.0.1:$port/" "$PWD/build/tests/mk_screen_after" \
  "$PWD/build/mondkieselruf" > "$log" 2>&1
read -r passed failed < <(sed -n 's/^\([0-9]*\) passed, \([0-9]*\) failed$/\1 \2/p' "$log" | tail -n 1) || true
if [ -z "${passed:-}" ]; then
  tail -n 60 "$log"
  finish 0 1 "the tests did not finish, see $log"
fi
[ "$failed" -eq 0 ] || grep -v '^ok ' "$log" | tail -n 200
finish "$passed" "$failed" "log: $log"
