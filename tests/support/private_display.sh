# Sourced by the scripts that run the real program: a private Xvfb display,
# and the processes the script started, ended by process id on exit.

kv_pids=()

kv_stop_processes() {
  local pid
  for pid in "${kv_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${kv_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}

# kv_start_display FIRST LAST LOG: starts Xvfb on a free display number in
# FIRST..LAST, waits until it answers, and exports DISPLAY. A server that
# dies on the way (another one took the number first) makes it try the next.
kv_start_display() {
  local n pid
  for n in $(seq "$1" "$2"); do
    if [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; then continue; fi
    # -noreset: the probe below must not make the server reset as it leaves.
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >>"$3" 2>&1 &
    pid=$!
    for _ in $(seq 150); do
      if ! kill -0 "$pid" 2>/dev/null; then break; fi
      if xdpyinfo -display ":$n" >/dev/null 2>&1; then
        kv_pids+=("$pid")
        export DISPLAY=":$n"
        return 0
      fi
      sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  echo "no X display could be started:" >&2
  cat "$3" >&2
  return 1
}
