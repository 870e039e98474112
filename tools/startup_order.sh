#!/usr/bin/env bash
# Writes src/app/startup.order: the sections of the program's functions that
# run while it starts. The program's link puts them side by side at the front
# of its code, so that a start reads about a fifth of the program's code from
# disk and keeps only that in memory.
#
# It runs the release build under Valgrind's callgrind on the bundled sample,
# until the window the start is waiting for is shown:
#   - from a terminal in a Russian locale (the catalogues' path, which covers
#     the path without a language as well),
#   - from the desktop's menu (`--start FOLDER`, until the base window).
# Run it when what runs at start-up changes; a list grown stale only costs
# memory, never behaviour (a function it does not name is placed as usual).
#
#   bash tools/startup_order.sh
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
ensure_packages "${kvirlon_build_packages[@]}" valgrind xvfb xauth x11-utils libx11-dev locales
# A release build of its own, with the code in its usual order: Valgrind
# names only the functions in the section called .text.
build=build/startup-order
cmake --preset bench -B "$build" -DKVIRLON_STARTUP_ORDER=OFF >/dev/null
cmake --build "$build" --target kvirlon make_base startup_probe >/dev/null
bash tests/i18n/make_locales.sh build/test/locales

program=$(realpath "$build/src/app/kvirlon")
work=$(mktemp -d)
. tests/support/private_display.sh
trap 'kv_stop_processes; rm -rf "$work"' EXIT
kv_start_display "$work/xvfb.log"
kv_private_home "$work"

# run NAME CAPTION ARGS...: the program under callgrind until a window of it
# is named CAPTION..., and a moment after, for what the start does once its
# window is up; then ended (callgrind writes its counts as it ends).
run() {
  local name=$1 caption=$2
  shift 2
  rm -rf "$work/base"
  mkdir "$work/base"
  "$build/examples/make_base" examples/animals.tsv "$work/base"
  STARTUP_PROBE_LINGER_MS=2000 LC_ALL=ru_RU.UTF-8 LANGUAGE= LOCPATH="$PWD/build/test/locales" \
    "$build/bench/startup_probe" \
    "$work/base" "$caption" "$(command -v valgrind)" --tool=callgrind --demangle=no \
    --callgrind-out-file="$work/$name.out" "$program" "$@" >/dev/null
}
run terminal 'Подключена база знаний: '
run menu 'Таблица базы знаний' --start "$work/base"

nm "$program" >"$work/symbols"
# The code sections of the program's objects, to name each function's own.
find "$build/src" -name '*.o' -exec readelf -SW {} + | grep -o ' \.text\.[^ ]*' | sort -u >"$work/sections"
python3 - "$work/terminal.out" "$work/menu.out" "$work/symbols" "$work/sections" "$program" \
  >"$work/order" <<'EOF'
import re, sys
*outputs, symbols, sections, program = sys.argv[1:]
existing = {line.strip() for line in open(sections)}

# The program's functions in each output.
runs = []
for path in outputs:
    ran = set()
    runs.append(ran)
    objects, functions, current = {}, {}, None
    for line in open(path, errors="replace"):
        m = re.match(r"(c?)(ob|fn)=\((\d+)\)(?: (.*))?$", line.rstrip("\n"))
        if not m:
            continue
        called, kind, index, name = m.groups()
        table = objects if kind == "ob" else functions
        if name is not None:
            table[index] = name
        if called:
            continue
        if kind == "ob":
            current = objects[index]
        elif current == program:
            ran.add(re.sub(r"'\d+$", "", functions[index]))

# A constructor or destructor is named by either of its two aliases; its
# section bears the name of the one defined first.
by_address, address_of = {}, {}
for line in open(symbols):
    parts = line.split()
    if len(parts) == 3 and parts[1] in "tTwW":
        by_address.setdefault(parts[0], []).append(parts[2])
        address_of[parts[2]] = parts[0]
# The terminal's start first, then what the menu's start adds; each sorted,
# so that the list changes only where the functions do.
seen = set()
for ran in runs:
    found = set()
    for name in ran:
        for alias in by_address.get(address_of.get(name), [name]):
            # Run once at start, a function may lie among the start's own.
            for section in (".text." + alias, ".text.startup." + alias):
                if section in existing and section not in seen:
                    found.add(section)
    seen |= found
    for section in sorted(found):
        print(section)
EOF
# A run that found none of the program's functions leaves the list as it was.
if [ ! -s "$work/order" ]; then
  echo "startup_order.sh: no function of the program found in the runs" >&2
  exit 1
fi
mv "$work/order" src/app/startup.order
echo "src/app/startup.order: $(wc -l <src/app/startup.order) sections"
