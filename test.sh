#!/usr/bin/env bash
# Installs any missing Debian packages, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

jobs=$(nproc)
logs=build-logs
mkdir -p "$logs"
rm -f "$logs"/*.log
# Each stage that counts tests prints its own stage line and appends one line
# "passed failed" (a third number, skipped, may follow) to $summary; the
# closing line adds them up. The plain and the sanitizer build run the same
# tests, so together they append one line that counts each test once
# (count_tests_once, from the outcomes each run leaves in $results).
summary=$(mktemp)
results=$(mktemp -d)
corpus_copy=$(mktemp -d)
trap 'rm -rf "$summary" "$results" "$corpus_copy"' EXIT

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

tools/apt-install.sh "$logs/apt.log" cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev libgmock-dev \
  libbenchmark-dev libvterm-dev pkg-config graphviz groff-base

# Runs one build's tests with the output in a log; prints one line for the
# stage and, when something failed, the failing tests' output. Each test's
# outcome goes to $results/<stage> as "name passed|failed|skipped".
run_tests() {
  local stage=$1 dir=$2 log="$logs/$1.log" status=0
  ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$jobs" > "$log" 2>&1 || status=$?
  # "  12/199 Test  #12: Suite.Name ........   Passed    0.01 sec"; anything
  # but Passed and Skipped (Failed, Timeout, Exception, Not Run) failed.
  sed -n 's/^ *[0-9]*\/[0-9]* *Test *#[0-9]*: \([^ ]*\) \.*[ *]*\([A-Za-z]*\).*/\1 \2/p' "$log" |
    awk '{ print $1, ($2 == "Passed" ? "passed" : $2 == "Skipped" ? "skipped" : "failed") }' > "$results/$stage"
  # A run that failed without naming a failed test (ctest itself, a test
  # binary that did not list its tests) is one failure of its own.
  if [ "$status" -ne 0 ] && ! grep -q ' failed$' "$results/$stage"; then
    echo "ctest-run-in-$dir failed" >> "$results/$stage"
  fi
  if [ "$status" -ne 0 ] || [ ! -s "$results/$stage" ]; then
    grep -v -E '^ +Start +[0-9]+:|Test +#[0-9]+: .* Passed' "$log" | tail -n 200
  fi
  awk -v stage="$stage" -v logfile="$log" '
    { n[$2]++ }
    END { printf "%s: %d passed, %d failed, %d skipped (log: %s)\n", stage, n["passed"], n["failed"], n["skipped"], logfile }
  ' "$results/$stage"
  return "$status"
}

# Adds the test builds to $summary as one stage: a test counts once, as
# failed if it failed in any build, else as passed if it passed in one.
count_tests_once() {
  cat "$results"/* | awk '
    $2 == "failed" { failed[$1] = 1 }
    $2 == "passed" { passed[$1] = 1 }
    { seen[$1] = 1 }
    END {
      for (t in seen) {
        if (t in failed) f++; else if (t in passed) p++; else s++
      }
      printf "%d %d %d\n", p, f, s
    }' >> "$summary"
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
count_tests_once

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
echo "Building the browser edition and running its tests in headless Chromium"
web/test-web.sh "$summary" || overall=1

# The Debian package: built, checked by lintian, installed, run and removed.
echo "Building and checking the Debian package"
tests/package_check.sh "$logs/package.log" "$summary" || overall=1

# The closing line, the one CI reads as the test count.
awk '{ passed += $1; failed += $2; skipped += $3 }
  END {
    printf "%d passed, %d failed", passed, failed
    if (skipped) printf ", %d skipped", skipped
    printf "\n"
  }' "$summary"
exit "$overall"
