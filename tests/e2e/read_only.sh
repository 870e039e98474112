#!/usr/bin/env bash
# The installed sample base consulted by a user who may not write it, as
# every user but root meets /usr/share/kvirlon/examples: a session of its
# own (D-Bus, accessibility bus, Xvfb) and read_only_consult.py driving the
# program through AT-SPI.
#
#   read_only.sh PREFIX HOME_FOLDER      (run as that user)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
prefix=$1 user_home=$2

if [ -z "${KVIRLON_E2E_INNER:-}" ]; then
  exec env KVIRLON_E2E_INNER=1 dbus-run-session -- bash "$0" "$@"
fi

. "$here/../support/private_display.sh"
tmp=$(mktemp -d)
trap 'kv_stop_processes; rm -rf "$tmp"' EXIT
kv_private_home "$user_home"
kv_start_display "$tmp/xvfb.log"
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$tmp/atspi.log" 2>&1 &
kv_pids+=($!)
for _ in $(seq 300); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true' && break
  sleep 0.1
done

sample="$prefix/share/kvirlon/examples"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$prefix/bin/kvirlon" "$sample" >"$tmp/app.log" 2>&1 &
app=$!
kv_pids+=($app)
status=0
timeout 120 /usr/bin/python3 "$here/read_only_consult.py" "$sample" || status=$?
if [ "$status" -ne 0 ]; then
  echo "--- program output"; cat "$tmp/app.log"
fi
exit "$status"
