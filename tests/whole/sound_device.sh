#!/bin/sh
# The sound device in the running program: with SDL's disk driver start-up
# opens it (the driver's output file appears and grows while the program
# runs); with no usable driver start-up goes on without sound. Both end with
# Escape, "exit" and exit code 0.
set -u
exe="$1"
dir="$TMPDIR"
log="$dir/ErrorLog.txt"
pid=""

fail() {
  echo "FAIL: $*"
  [ -f "$log" ] && { echo "--- log"; cat "$log"; }
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  exit 1
}

wait_for() {
  i=0
  while ! eval "$1" >/dev/null 2>&1; do
    i=$((i + 1))
    [ $i -gt 100 ] && return 1
    sleep 0.05
  done
  return 0
}

run() {
  rm -f "$log"
  "$exe" >"$dir/out.txt" 2>"$dir/err.txt" &
  pid=$!
  wait_for 'grep -q "^Init Finalized$" "$log"' || fail "$1: start-up did not finish"
  wait_for 'xdotool search --name "^Mo_Tarvu$"' || fail "$1: no window"
  wid=$(xdotool search --name "^Mo_Tarvu$" | head -1)
  [ -n "${2:-}" ] && { eval "$2" || fail "$1: $2"; }
  xdotool windowfocus --sync "$wid" || fail "$1: cannot focus the window"
  xdotool keydown Escape
  sleep 0.15
  xdotool keyup Escape
  wait_for '! kill -0 $pid' || fail "$1: the program did not end"
  wait "$pid"
  rc=$?
  pid=""
  [ "$rc" -eq 0 ] || fail "$1: exit code $rc"
  [ "$(tail -n 1 "$dir/out.txt")" = "exit" ] || fail "$1: standard output does not end with exit"
  [ "$(tail -n 1 "$log")" = "vtl is shut down" ] || fail "$1: the log does not end with the shutdown"
}

raw="$dir/sound.raw"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$raw" \
  run "disk driver" 'wait_for "[ \$(stat -c %s \"$raw\" 2>/dev/null || echo 0) -gt 8192 ]"'

SDL_AUDIODRIVER=no-such-driver run "no driver"

echo "ok"
