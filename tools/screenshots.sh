#!/usr/bin/env bash
# Refreshes the README's screenshots: builds, then drives the installed
# program through its accessibility interface and keeps the screenshots it
# takes (idle, question 3 in detail, the editor after adding objects).
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
ensure_packages
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVIRLON_BENCH=ON >/dev/null
cmake --build build/test -j "$(nproc)" >/dev/null
bash tests/e2e/run.sh build/test docs/screenshots
