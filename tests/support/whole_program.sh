# Shared steps of the whole-program tests (sourced, not run): start the
# program given as $1 under the test's own TMPDIR, wait for things, hold keys,
# and check its end ("exit" last on standard output, exit code 0, the log
# ending with the shutdown).
exe="$1"
dir="$TMPDIR"
log="$dir/ErrorLog.txt"
pid=""
other=""

fail() {
  echo "FAIL: $*"
  [ -f "$log" ] && { echo "--- log"; cat "$log"; }
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$other" ] && kill "$other" 2>/dev/null
  exit 1
}

# Waits up to 10 s for a command to succeed (a loaded machine can take
# seconds to map a window or run a frame).
wait_for() {
  i=0
  while ! eval "$1" >/dev/null 2>&1; do
    i=$((i + 1))
    [ $i -gt 200 ] && return 1
    sleep 0.05
  done
  return 0
}

# Finds the visible window titled exactly $1 (prints its id). A window can
# carry its title before it is mapped, and an unmapped window cannot take the
# focus.
visible_window() {
  xdotool search --onlyvisible --name "^$1\$" | head -1 | grep .
}

# Gives the focus to a window, trying again until it has it: the X server
# refuses the focus (BadMatch) while the window is still being mapped.
focus() {
  wait_for "timeout 2 xdotool windowfocus --sync $1"
}

# Starts the program and waits for the end of start-up and its focused window ($wid).
start() {
  rm -f "$log"
  "$exe" >"$dir/out.txt" 2>"$dir/err.txt" &
  pid=$!
  wait_for 'grep -q "^Init Finalized$" "$log"' || fail "start-up did not finish"
  wait_for 'visible_window Mo_Tarvu' || fail "no window titled Mo_Tarvu"
  wid=$(visible_window Mo_Tarvu)
  focus "$wid" || fail "cannot focus the window"
}

# Holds a key (xdotool's name) long enough for a polled frame to see it, also
# while the game's first frames (sprites loading, first draws) run long.
hold_key() {
  xdotool keydown "$1"
  sleep 0.3
  xdotool keyup "$1"
}

# Waits for the program to end; checks "exit", the exit code and the log's end.
finish() {
  wait_for '! kill -0 $pid' || fail "$1: the program did not end"
  wait "$pid"
  rc=$?
  pid=""
  [ "$rc" -eq 0 ] || fail "$1: exit code $rc"
  [ "$(tail -n 1 "$dir/out.txt")" = "exit" ] || fail "$1: standard output does not end with exit: $(cat "$dir/out.txt")"
  [ "$(tail -n 1 "$log")" = "vtl is shut down" ] || fail "$1: the log does not end with the shutdown"
}
