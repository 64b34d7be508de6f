#!/usr/bin/env bash
# Installs any missing Debian packages, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev pkg-config graphviz groff-base)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

jobs=$(nproc)
logs=build-logs
mkdir -p "$logs"
rm -f "$logs"/*.log
summary=$(mktemp)
corpus_copy=$(mktemp -d)
trap 'rm -rf "$summary" "$corpus_copy"' EXIT

# Runs a command with its output in a log file; on failure shows the log's
# tail and stops.
quietly() {
  local log=$1
  shift
  if ! "$@" >> "$log" 2>&1; then
    tail -n 60 "$log"
    echo "failed: $* (whole output in $log)"
    exit 1
  fi
}

# Runs one build's tests with the output in a log; prints one line for the
# stage and, when something failed, the failing tests' output.
run_tests() {
  local stage=$1 dir=$2 log="$logs/$1.log" status=0
  ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$jobs" > "$log" 2>&1 || status=$?
  local failed total skipped
  read -r failed total < <(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\1 \2/p' "$log") || true
  skipped=$(grep -c '(Skipped)$' "$log" || true)
  if [ "$status" -ne 0 ] || [ -z "${total:-}" ]; then
    grep -v -E '^ +Start +[0-9]+:|Test +#[0-9]+: .* Passed' "$log" | tail -n 200
  fi
  : "${failed:=0}" "${total:=0}"
  echo "$stage: $((total - failed - skipped)) passed, $failed failed, $skipped skipped (log: $log)"
  echo "$((total - failed - skipped)) $failed" >> "$summary"
  return "$status"
}

overall=0

# build/ is shared with ./play.sh, so it keeps whatever generator made it.
echo "Building and running the tests"
quietly "$logs/build.log" cmake -S . -B build -DMK_TESTS=ON
quietly "$logs/build.log" cmake --build build -j "$jobs"
run_tests tests build || overall=1

# The same tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
echo "Building and running the tests under the sanitizers"
quietly "$logs/build-asan.log" cmake -S . -B build-asan -G Ninja -DMK_SANITIZE=ON -DMK_BENCH=OFF
quietly "$logs/build-asan.log" cmake --build build-asan -j "$jobs"
run_tests sanitizers build-asan || overall=1

# The fuzz targets, built with clang, each run for a bounded time on a copy of
# its seed corpus (the fuzzer adds what it finds to the copy, not to the
# committed seeds). A crash, a hang or a failed check fails the script; the
# input that caused it is left in build-fuzz/, the fuzzer's progress in the log.
echo "Building and running the fuzz targets"
fuzz_seconds=30
targets=(save_reader line_input)
findings=0
quietly "$logs/build-fuzz.log" env CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DMK_FUZZ=ON -DMK_TESTS=OFF -DMK_BENCH=OFF
quietly "$logs/build-fuzz.log" cmake --build build-fuzz -j "$jobs"
for target in "${targets[@]}"; do
  mkdir -p "$corpus_copy/$target"
  cp fuzz/corpus/"$target"/* "$corpus_copy/$target"/
  log="$logs/fuzz-$target.log"
  if ! "build-fuzz/fuzz/${target}_fuzz" -max_total_time="$fuzz_seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix=build-fuzz/ "$corpus_copy/$target" > "$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzzing $target found a problem (whole output in $log)"
    findings=$((findings + 1))
    overall=1
  fi
done
echo "fuzzing: ${#targets[@]} targets, $fuzz_seconds s each, $findings findings (logs: $logs/fuzz-*.log)"

# The browser edition in headless Chromium (its own script: packages, build,
# a local server on a free port, the tests).
web/test-web.sh "$summary" || overall=1

awk '{ passed += $1; failed += $2 } END { printf "%d passed, %d failed\n", passed, failed }' "$summary"
exit "$overall"
