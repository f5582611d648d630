# Starts an Xvfb on the first free display number. Sourced, not run:
#   . tools/xvfb.sh; xvfb_start 800x480 90 140
# On success DISPLAY is exported and xvfb_pid holds the server's process id;
# on failure both are empty and the function returns 1.
xvfb_start() {
  size=$1
  xvfb_pid=""
  for n in $(seq "$2" "$3"); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 1 50); do
      xdpyinfo >/dev/null 2>&1 && break
      sleep 0.1
    done
    if xdpyinfo >/dev/null 2>&1; then return 0; fi
    kill "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
    unset DISPLAY
  done
  return 1
}
