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
summary=$(mktemp)
corpus_copy=$(mktemp -d)
trap 'rm -rf "$summary" "$corpus_copy"' EXIT

# Runs one build's tests and notes how many passed and failed.
run_tests() {
  local out
  out=$(mktemp)
  ctest --test-dir "$1" --output-on-failure --no-tests=error -j "$jobs" | tee "$out"
  local status=${PIPESTATUS[0]}
  sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\1 \2/p' "$out" >> "$summary"
  rm -f "$out"
  return "$status"
}

# build/ is shared with ./play.sh, so it keeps whatever generator made it.
cmake -S . -B build -DMK_TESTS=ON
cmake --build build -j "$jobs"
run_tests build

# The same tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake -S . -B build-asan -G Ninja -DMK_SANITIZE=ON -DMK_BENCH=OFF
cmake --build build-asan -j "$jobs"
run_tests build-asan

# The fuzz targets, built with clang, each run for a bounded time on a copy of
# its seed corpus (the fuzzer adds what it finds to the copy, not to the
# committed seeds). A crash, a hang or a failed check fails the script; the
# input that caused it is left in build-fuzz/.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DMK_FUZZ=ON -DMK_TESTS=OFF -DMK_BENCH=OFF
cmake --build build-fuzz -j "$jobs"
for target in save_reader line_input; do
  mkdir -p "$corpus_copy/$target"
  cp fuzz/corpus/"$target"/* "$corpus_copy/$target"/
  echo "Fuzzing $target for 30 seconds"
  "build-fuzz/fuzz/${target}_fuzz" -max_total_time=30 -timeout=10 -print_final_stats=1 \
    -artifact_prefix=build-fuzz/ "$corpus_copy/$target"
done

awk '{ failed += $1; total += $2 } END { printf "%d passed, %d failed\n", total - failed, failed }' "$summary"
