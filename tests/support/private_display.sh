# Sourced by the scripts that run the real program: a private Xvfb display,
# and the processes the script started, ended by process id on exit.

kv_pids=()

kv_stop_processes() {
  local pid
  for pid in "${kv_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${kv_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}

# kv_start_display FIRST LAST LOG: starts Xvfb on the first free display
# number in FIRST..LAST and exports DISPLAY.
kv_start_display() {
  local n display=""
  for n in $(seq "$1" "$2"); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
  done
  [ -n "$display" ] || { echo "no free display" >&2; return 1; }
  Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$3" 2>&1 &
  kv_pids+=($!)
  export DISPLAY=":$display"
  for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$display" ] && return 0
    sleep 0.1
  done
  echo "Xvfb did not start" >&2
  return 1
}
