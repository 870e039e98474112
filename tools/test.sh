#!/usr/bin/env bash
# Builds and runs every test: the plain build with all tests (including the
# real program under Xvfb), the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short run of the fuzz target.
# Installs whatever Debian packages are missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
ensure_packages

jobs=$(nproc)
fuzz_seconds=${KVIRLON_FUZZ_SECONDS:-30}

echo "== build and test"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVIRLON_BENCH=ON
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs"

echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKVIRLON_SANITIZE=ON
cmake --build build/asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
  ctest --test-dir build/asan --output-on-failure -j "$jobs"

echo "== fuzz the loaders for ${fuzz_seconds}s"
CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKVIRLON_GUI=OFF -DKVIRLON_TESTS=OFF -DKVIRLON_FUZZ=ON
cmake --build build/fuzz -j "$jobs"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp fuzz/corpus/* "$corpus"/
build/fuzz/fuzz/load_base_fuzz -max_total_time="$fuzz_seconds" -max_len=20000 \
  -print_final_stats=1 "$corpus" 2>&1 | tail -n 12

echo "All tests passed."
