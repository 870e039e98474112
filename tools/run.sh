#!/usr/bin/env bash
# Builds the program and opens it in a working folder that holds the bundled
# sample knowledge base (build/sample, made anew from examples/animals.tsv
# when it holds no base yet). Installs whatever Debian packages are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
ensure_packages "${kvirlon_build_packages[@]}"

cmake --preset run >/dev/null
cmake --build --preset run -j "$(nproc)"
mkdir -p build/sample
if [ ! -e "build/sample/база обьектов.db" ] && [ ! -e "build/sample/база вопросов.db" ]; then
  build/run/examples/make_base examples/animals.tsv build/sample
fi
cd build/sample
exec ../run/src/app/kvirlon "$@"
