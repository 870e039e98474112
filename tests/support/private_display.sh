# Sourced by the scripts that run the real program: a private Xvfb display,
# and the processes the script started, ended by process id on exit.

kv_pids=()

# kv_private_home FOLDER: the program's settings, documents and caches go
# into FOLDER, never into the home folder of whoever runs the tests.
kv_private_home() {
  mkdir -p "$1/home" "$1/config" "$1/data" "$1/cache" "$1/runtime"
  chmod 700 "$1/runtime"
  export HOME="$1/home" XDG_CONFIG_HOME="$1/config" XDG_DATA_HOME="$1/data" \
    XDG_CACHE_HOME="$1/cache" XDG_RUNTIME_DIR="$1/runtime"
}

kv_stop_processes() {
  local pid
  for pid in "${kv_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${kv_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}

# kv_start_display LOG: starts Xvfb on a display number it picks itself
# (-displayfd), waits until it answers, and exports DISPLAY.
kv_start_display() {
  local fifo pid n=""
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  # -noreset: a probe's leaving must not make the server reset.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fifo" >>"$1" 2>&1 &
  pid=$!
  # The server writes its number once it is ready to take clients.
  read -r -t 30 n <"$fifo" || true
  rm -f "$fifo"
  if [ -z "$n" ] || ! kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    echo "no X display could be started:" >&2
    cat "$1" >&2
    return 1
  fi
  kv_pids+=("$pid")
  export DISPLAY=":$n"
}
