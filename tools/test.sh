#!/usr/bin/env bash
# Builds and runs every test: the plain build with all tests (including the
# real program under Xvfb), the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short run of each fuzz target.
# Installs whatever Debian packages are missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
ensure_packages "${kvirlon_build_packages[@]}" "${kvirlon_test_packages[@]}"

jobs=$(nproc)

# The tests run as root on CI; none of them may change a device of the
# machine (a clean-up that follows a link to /dev/null would).
device_modes() { stat -c '%n %a' /dev/null /dev/full; }
devices_before=$(device_modes)
check_devices() {
  local now
  now=$(device_modes)
  if [ "$now" != "$devices_before" ]; then
    echo "the tests changed a device's mode: before \"$devices_before\", now \"$now\"" >&2
    exit 1
  fi
}
# Seconds for each fuzz target.
fuzz_seconds=${KVIRLON_FUZZ_SECONDS:-20}

# The build trees under build/ (CMakePresets.json) are kept between runs, so a
# second run only rebuilds what changed. Warnings are errors in these trees.
# No test may write into the home folder of whoever runs them: the program's
# settings, documents and caches go into a folder of the run's own.
test_home=$(mktemp -d)
trap 'rm -rf "$test_home"' EXIT
private_home() {
  env HOME="$test_home/home" XDG_CONFIG_HOME="$test_home/config" XDG_DATA_HOME="$test_home/data" \
    XDG_CACHE_HOME="$test_home/cache" "$@"
}
mkdir -p "$test_home/home" "$test_home/config" "$test_home/data" "$test_home/cache"

echo "== source format (.clang-format)"
find src tests bench fuzz examples \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run -Werror

echo "== build and test"
cmake --preset test
cmake --build --preset test -j "$jobs"
private_home ctest --preset test -j "$jobs"
check_devices

echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan
cmake --build --preset asan -j "$jobs"
private_home ctest --preset asan -j "$jobs"
check_devices

echo "== fuzz the loaders, the CSV reader, the spreadsheet readers and the picture reader for ${fuzz_seconds}s each"
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus" "$test_home"' EXIT
mkdir "$corpus/base" "$corpus/csv" "$corpus/ods" "$corpus/xlsx" "$corpus/picture"
cp fuzz/corpus/* "$corpus/base"/
cp fuzz/csv_corpus/* "$corpus/csv"/
cp fuzz/ods_corpus/* "$corpus/ods"/
cp fuzz/xlsx_corpus/* "$corpus/xlsx"/
cp fuzz/picture_corpus/* "$corpus/picture"/
build/fuzz/fuzz/load_base_fuzz -max_total_time="$fuzz_seconds" -max_len=20000 \
  -print_final_stats=1 "$corpus/base" 2>&1 | tail -n 12
build/fuzz/fuzz/csv_reader_fuzz -max_total_time="$fuzz_seconds" -max_len=8192 \
  -print_final_stats=1 "$corpus/csv" 2>&1 | tail -n 12
build/fuzz/fuzz/ods_reader_fuzz -max_total_time="$fuzz_seconds" -max_len=32768 \
  -print_final_stats=1 "$corpus/ods" 2>&1 | tail -n 12
build/fuzz/fuzz/xlsx_reader_fuzz -max_total_time="$fuzz_seconds" -max_len=32768 \
  -print_final_stats=1 "$corpus/xlsx" 2>&1 | tail -n 12
# The image plugins are not instrumented for coverage, so the picture
# reader's run finds less per second; its inputs stay small.
build/fuzz/fuzz/picture_reader_fuzz -max_total_time="$fuzz_seconds" -max_len=4096 \
  -print_final_stats=1 "$corpus/picture" 2>&1 | tail -n 12

echo "== Debian package: build, lintian, install with apt, run the installed program"
cmake --preset package
cmake --build --preset package -j "$jobs"
(cd build/package && cpack -G DEB)
deb=$(ls build/package/kvirlon_*_amd64.deb)
echo "built $deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
lintian_log=build/package/lintian.log
lintian --info "$deb" >"$lintian_log" 2>&1 || true
cat "$lintian_log"
if grep -q '^E: ' "$lintian_log"; then
  echo "lintian reports errors" >&2
  exit 1
fi
desktop-file-validate src/app/org.example.kvirlon.desktop
appstreamcli validate --no-net src/app/org.example.kvirlon.metainfo.xml
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --reinstall "./$deb" >/dev/null
/usr/bin/kvirlon --version
check_status=0
(cd / && env -u DISPLAY /usr/bin/kvirlon --check /usr/share/kvirlon/examples) || check_status=$?
echo "installed kvirlon --check on the installed sample base: exit $check_status"
[ "$check_status" -eq 0 ]

echo "All tests passed."
