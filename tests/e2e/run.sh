#!/usr/bin/env bash
# Installs the program into a temporary prefix, starts the installed program
# in a fresh empty folder on a private Xvfb display with its own D-Bus session
# and accessibility bus, and drives it through AT-SPI only (drive.py).
#
#   run.sh BUILD_DIR SCREENSHOT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1 shots=$2
mkdir -p "$shots"

if [ -z "${KVIRLON_E2E_INNER:-}" ]; then
  # A private session bus for this run only.
  exec env KVIRLON_E2E_INNER=1 dbus-run-session -- bash "$0" "$@"
fi

tmp=$(mktemp -d)
. "$here/../support/private_display.sh"
trap 'kv_stop_processes; rm -rf "$tmp"' EXIT
kv_private_home "$tmp/user"

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
kv_start_display "$tmp/xvfb.log"

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$tmp/atspi.log" 2>&1 &
kv_pids+=($!)
# The program finds the accessibility bus through the session bus: wait
# until the launcher answers there with the bus's address.
bus_ready=""
for _ in $(seq 300); do
  if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'; then
    bus_ready=1
    break
  fi
  sleep 0.1
done
[ -n "$bus_ready" ] || { echo "the accessibility bus did not come up"; cat "$tmp/atspi.log"; exit 1; }

mkdir "$tmp/work"
(cd "$tmp/work" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$tmp/prefix/bin/kvirlon") \
  >"$tmp/app.log" 2>&1 &
app=$!
kv_pids+=($app)

status=0
timeout 180 /usr/bin/python3 "$here/drive.py" "$tmp/work" "$shots" || status=$?
if [ "$status" -ne 0 ]; then
  echo "--- program output"; cat "$tmp/app.log"
  exit "$status"
fi
kill "$app"; wait "$app" 2>/dev/null || true

# Started from the desktop's menu, in a home folder of its own: the first
# time the start window, a new base, a consultation, and the base window
# closed, which ends the program; the second time the same base at once, and
# a second start that hands over to the first.
kv_private_home "$tmp/desktop-user"
mkdir -p "$HOME/Documents"
entry="$tmp/prefix/share/applications/org.example.kvirlon.desktop"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ "${exec_line%% *}" = kvirlon ] || { echo "the desktop entry runs ${exec_line%% *}"; exit 1; }
read -r -a arguments <<<"${exec_line#kvirlon}"
arguments=("${arguments[@]/\%f/}")  # a menu passes no file
start_program=("$tmp/prefix/bin/kvirlon" ${arguments[@]})
table="$here/../../examples/animals.tsv"
for phase in first again; do
  (cd "$HOME" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "${start_program[@]}") \
    >"$tmp/desktop.log" 2>&1 &
  app=$!
  kv_pids+=($app)
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 timeout 90 /usr/bin/python3 "$here/desktop_start.py" "$HOME" "$phase" \
    "$shots" "$(realpath "$table")" -- "${start_program[@]}" || status=$?
  if [ "$status" -eq 0 ] && [ "$phase" = first ]; then
    # Closing the base window ended the program, as a program ends.
    for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$app" 2>/dev/null; then
      echo "the program went on after its base window was closed"; status=1
    else
      wait "$app" || { echo "the program ended with status $?"; status=1; }
    fi
  fi
  kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true
  if [ "$status" -ne 0 ]; then
    echo "--- program output"; cat "$tmp/desktop.log"
    exit "$status"
  fi
done

# The installed sample as a user who may not write it: root's override of
# permissions is dropped (the run as "nobody"); any other user meets the
# sample's folder without write access.
sample="$tmp/prefix/share/kvirlon/examples"
chmod 755 "$tmp"
find "$sample" -type d -exec chmod 555 {} +
find "$sample" -type f -exec chmod 444 {} +
mkdir -p "$tmp/reader"
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$tmp/reader"
  # The scripts, where "nobody" can read them: a checkout may lie in a
  # folder only its owner enters.
  mkdir -p "$tmp/scripts/e2e" "$tmp/scripts/support"
  cp "$here/read_only.sh" "$here/read_only_consult.py" "$here/atspi_driver.py" "$tmp/scripts/e2e/"
  cp "$here/../support/private_display.sh" "$here/../support/kvtest.py" "$tmp/scripts/support/"
  chmod -R a+rX "$tmp/scripts"
  setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env -i PATH="$PATH" LC_ALL="${LC_ALL:-C.UTF-8}" \
    bash "$tmp/scripts/e2e/read_only.sh" "$tmp/prefix" "$tmp/reader" || status=$?
else
  env -u KVIRLON_E2E_INNER bash "$here/read_only.sh" "$tmp/prefix" "$tmp/reader" || status=$?
fi
find "$sample" -type d -exec chmod 755 {} +

# The file manager knows a base's files by their names: the installed type,
# as the desktop's tools look it up.
XDG_DATA_DIRS="$tmp/prefix/share:/usr/share" update-mime-database "$tmp/prefix/share/mime"
mkdir "$tmp/names"
mime() { XDG_DATA_DIRS="$tmp/prefix/share:/usr/share" xdg-mime query filetype "$tmp/names/$1"; }
# The base files of the run above, whose bytes are no text, and another file.
cp "$tmp/work/база вопросов.db" "$tmp/work/база обьектов.db" "$tmp/names/"
cp "$tmp/work/база обьектов.db" "$tmp/names/база.db"
for name in "база вопросов.db" "база обьектов.db"; do
  [ "$(mime "$name")" = application/x-kvirlon-base ] || { echo "xdg-mime: \"$name\" is $(mime "$name")"; exit 1; }
done
# Only those two names: no other .db file is claimed.
[ "$(mime "база.db")" != application/x-kvirlon-base ] || { echo "xdg-mime claims another .db file"; exit 1; }
exit "$status"
