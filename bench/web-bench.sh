#!/usr/bin/env bash
# Builds the browser edition if needed, serves it on a free local port and
# prints its figures (bench/web_bench.py). Not part of ./test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build-logs
web/install-deps.sh --tests build-logs/web-apt.log
web/build.sh > build-logs/web-build.log 2>&1 || { tail -n 40 build-logs/web-build.log; exit 1; }
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site > build-logs/web-bench-server.log 2>&1 &
server=$!
trap 'kill "$server"' EXIT
sleep 0.5
/usr/bin/python3 bench/web_bench.py "http://127.0.0.1:$port/" build-web/site
