#!/usr/bin/env bash
# Every benchmark: LoadBase against a plain read, every command on a base of
# 30 records, a sparse 10 GB file and 1,000,000 records, and start-up against
# a minimal Qt program. Figures only; nothing here passes or fails.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
ensure_packages "${kvirlon_build_packages[@]}" "${kvirlon_test_packages[@]}"
build=build/bench
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)" >/dev/null
echo "== LoadBase"
"$build/bench/load_base_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
echo "== commands"
"$build/bench/commands_bench" --benchmark_min_time=0.5 --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true
echo "== start-up"
bash bench/startup.sh "$build" 15
