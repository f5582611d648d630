# Shared steps of the display-mode runs: start the program, find its window,
# read its geometry, end it with Escape. Sourced by the display_*.sh runs.

# start_program EXE: runs the program in the background from its own folder.
start_program() {
  exe=$1
  out="$TMPDIR/stdout.txt"
  (cd "$(dirname "$exe")" && exec "$exe") >"$out" 2>"$TMPDIR/stderr.txt" &
  pid=$!
}

# wait_for_log TEXT: waits up to 20 s for a text in the log.
wait_for_log() {
  for _ in $(seq 1 200); do
    grep -qF "$1" "$TMPDIR/ErrorLog.txt" 2>/dev/null && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "log never showed: $1"
  cat "$TMPDIR/ErrorLog.txt" 2>/dev/null
  return 1
}

# window_geometry: prints "x y w h" of the program's visible window.
window_geometry() {
  wid=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1)
  [ -n "$wid" ] || return 1
  xwininfo -id "$wid" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                             /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

# end_program: holds Escape until the program ends; checks "exit" and code 0.
end_program() {
  for _ in $(seq 1 20); do
    kill -0 "$pid" 2>/dev/null || break
    xdotool keydown Escape; sleep 0.15; xdotool keyup Escape
    sleep 0.2
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "the program did not end on Escape"
    kill "$pid"
    return 1
  fi
  wait "$pid"
  rc=$?
  [ "$rc" = 0 ] || { echo "exit code $rc"; return 1; }
  [ "$(tail -n 1 "$out")" = "exit" ] || { echo "standard output does not end with exit"; cat "$out"; return 1; }
}
