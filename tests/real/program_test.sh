#!/usr/bin/env bash
# Starts the real program on a private Xvfb display in a fresh folder holding
# the sample base, waits for the activated caption, drives one consultation
# with the mouse and takes screenshots of both windows along the way.
#
#   program_test.sh KVIRLON MAKE_BASE TABLE.tsv SCREENSHOT_DIR
set -euo pipefail
exe=$1 make_base=$2 table=$3 shots=$4
mkdir -p "$shots"
work=$(mktemp -d)
. "$(dirname "$0")/../support/private_display.sh"
trap 'kv_stop_processes; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

kv_start_display 91 160 "$work/xvfb.log" || fail "no display"

mkdir "$work/base"
"$make_base" "$table" "$work/base"
(cd "$work/base" && exec "$exe") >"$work/app.log" 2>&1 &
app=$!
kv_pids+=("$app")

# wait_for_window NAME-PATTERN SECONDS: prints the window id.
wait_for_window() {
  local id=""
  for _ in $(seq $(($2 * 10))); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$app" 2>/dev/null || fail "the program ended: $(cat "$work/app.log")"
    sleep 0.1
  done
  return 1
}
shot() {  # shot WINDOW-ID NAME
  sleep 0.4
  xwd -silent -id "$1" | xwdtopnm 2>/dev/null | pnmtopng >"$shots/$2.png"
}
# Without a window manager the windows stand exactly where they were placed.
main_x=221 main_y=171
# Each click is given time to take effect before the next: the program may
# share the machine with other tests.
settle=${KVIRLON_SETTLE:-0.8}
click() {  # click X Y within the main window
  xdotool mousemove --sync $((main_x + $1)) $((main_y + $2)) click 1
  sleep "$settle"
}
# The centre of option i of m in one column (the group's layout).
option() {
  local cell=$((189 / $2))
  click 19 $((16 + 21 + $1 * cell + (cell - 19) / 2 + 9))
}

main=$(wait_for_window 'Подключена база знаний: "Животные' 20) || fail "no activated caption"
shot "$main" main-idle

click $((488 + 36)) 10                           # the editor
editor=$(wait_for_window 'Редактор базы знаний' 10) || fail "the editor window did not come up"
shot "$editor" editor
xdotool windowunmap --sync "$editor"               # closing it only hides it
xdotool windowfocus --sync "$main" 2>/dev/null || true

click $((184 + 36)) $((232 + 10))                  # start
option 3 5                                          # лес
shot "$main" question-1
click $((430 + 8)) $((232 + 8))                    # detailed listing
for step in "2 3" "2 3" "4 5" "0 3"; do            # хищник, средний, шерсть, да
  click $((344 + 37)) $((232 + 10))                # next
  option $step
done
shot "$main" question-5-detailed
click $((344 + 37)) $((232 + 10))                  # next past the last question
prompt=$(wait_for_window '^Information$' 30) || fail "no end prompt"
shot "$prompt" end-prompt
xdotool key Escape               # not Yes: the consultation stays
sleep "$settle"
click $((264 + 37)) $((232 + 10))                  # stop
prompt=$(wait_for_window '^Information$' 30) || fail "no stop prompt"
xdotool key Escape
sleep "$settle"
shot "$main" after-reset

kill -0 "$app" 2>/dev/null || fail "the program ended: $(cat "$work/app.log")"
echo "screenshots in $shots:"
ls "$shots"
