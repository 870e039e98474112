#!/usr/bin/env bash
# Starts the real program on a private Xvfb display in a fresh folder holding
# the sample base, waits for the activated caption, drives one consultation
# with the mouse and takes screenshots of both windows along the way.
#
#   program_test.sh KVIRLON MAKE_BASE TABLE.tsv SCREENSHOT_DIR DESKTOP_ENTRY
set -euo pipefail
exe=$1 make_base=$2 table=$3 shots=$4 desktop_entry=$5
mkdir -p "$shots"
work=$(mktemp -d)
. "$(dirname "$0")/../support/private_display.sh"
trap 'kv_stop_processes; rm -rf "$work"' EXIT
kv_private_home "$work/user"

fail() { echo "FAIL: $*" >&2; exit 1; }

kv_start_display "$work/xvfb.log" || fail "no display"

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

# The window belongs to the desktop entry, whose name is the program's title.
wm_class=$(xprop -id "$main" WM_CLASS)
[ "$wm_class" = 'WM_CLASS(STRING) = "kvirlon", "kvirlon"' ] || fail "window class: $wm_class"
grep -qx 'StartupWMClass=kvirlon' "$desktop_entry" || fail "the desktop entry names another window class"
grep -qx 'Name=Квирлон' "$desktop_entry" || fail "the desktop entry's name is not Квирлон"
grep -qx 'Name\[en\]=Kvirlon' "$desktop_entry" || fail "the desktop entry has no English name"

click $((488 + 36)) 10                           # the editor
editor=$(wait_for_window 'Редактор базы знаний' 10) || fail "the editor window did not come up"
shot "$editor" editor
# A tool window of the main window, not of the whole program: the window
# manager keeps it above the main window only, never above the base table.
transient=$(xprop -id "$editor" WM_TRANSIENT_FOR)
[ "$((${transient##* }))" = "$((main))" ] || fail "the editor is not the main window's tool window: $transient"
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

# The keyboard: the options are one Tab stop between stop and save.
key() { xdotool key "$@"; sleep "$settle"; }
# save_by_keyboard NAME: the focus is on save; saves the listing as NAME.txt.
save_by_keyboard() {
  key space
  local dialog
  dialog=$(wait_for_window '^Сохранить результат\?$' 30) || fail "Space on save opened no dialog"
  xdotool key ctrl+a
  xdotool type "$work/$1"
  xdotool key Return
  local box
  box=$(wait_for_window '^Квирлон$' 30) || fail "no confirmation of $1"
  xdotool key Return
  # What a window manager does when a box closes: its owner gets the focus.
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  sleep "$settle"
}
expect_listing() {  # expect_listing NAME LINE...
  local name=$1 want
  shift
  want=$(printf '%s\r\n' "$@" | iconv -f UTF-8 -t CP1251 | od -An -tx1)
  [ "$(od -An -tx1 <"$work/$name.txt")" = "$want" ] || fail "$name.txt holds another listing: $(iconv -f CP1251 -t UTF-8 <"$work/$name.txt" | tr -d "\r" | tr "\n" ",")"
}
click $((430 + 8)) $((232 + 8))                    # back to the brief listing
click $((184 + 36)) $((232 + 10))                  # start
option 3 5                                          # лес, by the mouse
key Tab                                             # -> save
save_by_keyboard kb-forest
expect_listing kb-forest Волк Лиса 'Бурый медведь' Ёж Лось Заяц-беляк
key shift+Tab                                       # -> the chosen option
key Up                                              # chooses дом
key Tab                                             # -> save
save_by_keyboard kb-home
expect_listing kb-home Кошка Корова
key shift+Tab shift+Tab                             # -> the option, then stop
# (two presses with one settle: the second goes from the option to stop)
key space
prompt=$(wait_for_window '^Information$' 30) || fail "Shift+Tab twice from save did not reach stop"
xdotool key Escape
sleep "$settle"

kill -0 "$app" 2>/dev/null || fail "the program ended: $(cat "$work/app.log")"
echo "screenshots in $shots:"
ls "$shots"
