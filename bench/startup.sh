#!/usr/bin/env bash
# Start-up against the floor: the time from process start to the caption
# that names the connected base, and the peak resident memory then, for the
# program and for a minimal Qt Widgets program built the same way, in
# alternating runs under one Xvfb display on the bundled sample base. The
# program is timed twice: from a terminal (`kvirlon`, the main window) and
# from the desktop's menu (`kvirlon --start FOLDER`, until the base window
# is shown). The locale is the caller's (LC_ALL=ru_RU.UTF-8 for Russian).
#
#   bash bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
runs=${2:-15}
if [ "$build" = build/bench ]; then cmake --preset bench >/dev/null; fi
cmake --build "$build" --target kvirlon startup_floor startup_probe make_base >/dev/null

work=$(mktemp -d)
. tests/support/private_display.sh
trap 'kv_stop_processes; rm -rf "$work"' EXIT
kv_start_display "$work/xvfb.log"
# The menu path remembers its bases: in a home folder of the run's own.
kv_private_home "$work"

mkdir "$work/base"
"$build/examples/make_base" examples/animals.tsv "$work/base"
probe="$build/bench/startup_probe"
# Without the quotes, which a Russian catalogue gives as «».
prefix='Подключена база знаний: '
: >"$work/program" ; : >"$work/floor" ; : >"$work/text" ; : >"$work/menu"
for i in $(seq "$runs"); do
  "$probe" "$work/base" "$prefix" "$(realpath "$build/bench/startup_floor")" >>"$work/floor"
  "$probe" "$work/base" "$prefix" "$(realpath "$build/bench/startup_floor")" --text >>"$work/text"
  # Each program run gets the sample base afresh.
  "$build/examples/make_base" examples/animals.tsv "$work/base"
  "$probe" "$work/base" "$prefix" "$(realpath "$build/src/app/kvirlon")" >>"$work/program"
  "$build/examples/make_base" examples/animals.tsv "$work/base"
  "$probe" "$work/base" 'Таблица базы знаний' "$(realpath "$build/src/app/kvirlon")" --start "$work/base" \
    >>"$work/menu"
done
median() { sort -n -k"$2" "$1" | awk -v c="$2" '{v[NR]=$c} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
pt=$(median "$work/program" 1); ft=$(median "$work/floor" 1)
pm=$(median "$work/program" 2); fm=$(median "$work/floor" 2)
tt=$(median "$work/text" 1); tm=$(median "$work/text" 2)
mt=$(median "$work/menu" 1); mm=$(median "$work/menu" 2)
echo "runs of each:            $runs (alternating)"
echo "start-up, median ms:     program $pt   floor $ft   ratio $(awk -v a="$pt" -v b="$ft" 'BEGIN{printf "%.3f", a/b}')"
echo "peak resident, median KiB: program $pm   floor $fm   ratio $(awk -v a="$pm" -v b="$fm" 'BEGIN{printf "%.3f", a/b}')"
echo "menu path (--start, base window), median: $mt ms (ratio $(awk -v a="$mt" -v b="$ft" 'BEGIN{printf "%.3f", a/b}')), $mm KiB (ratio $(awk -v a="$mm" -v b="$fm" 'BEGIN{printf "%.3f", a/b}'))"
echo "for comparison, the floor showing one line of text:"
echo "  start-up $tt ms (ratio to floor $(awk -v a="$tt" -v b="$ft" 'BEGIN{printf "%.3f", a/b}'))," \
     "peak $tm KiB (ratio $(awk -v a="$tm" -v b="$fm" 'BEGIN{printf "%.3f", a/b}'))"
ratio_t=$(awk -v a="$pt" -v b="$tt" 'BEGIN{printf "%.3f", a/b}')
ratio_m=$(awk -v a="$pm" -v b="$tm" 'BEGIN{printf "%.3f", a/b}')
echo "against the text floor: program $pt ms, $pm KiB; text floor $tt ms, $tm KiB"
echo "startup ratio $ratio_t, memory ratio $ratio_m"
