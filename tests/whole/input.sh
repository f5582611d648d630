#!/bin/sh
# Input as a user gives it, through the X server: a key held 150 ms reads as
# down in some frame; "ab" and Return typed come out of the typed-character
# queue as 97, 98 and 10; the mouse follows the X pointer in the window's
# logical pixels, with button 1 down while it is held. The input probe (a
# small program built beside the tests) prints what the commands report.
set -u
probe="$(dirname "$1")/../tests/input_probe"
dir="$TMPDIR"
out="$dir/out.txt"
log="$dir/ErrorLog.txt"
pid=""

fail() {
  echo "FAIL: $*"
  echo "--- output"; cat "$out"
  [ -f "$log" ] && { echo "--- log"; cat "$log"; }
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  exit 1
}

# Waits up to 5 s for a command to succeed.
wait_for() {
  i=0
  while ! eval "$1" >/dev/null 2>&1; do
    i=$((i + 1))
    [ $i -gt 100 ] && return 1
    sleep 0.05
  done
  return 0
}

hold() { xdotool "$1" "$2"; sleep 0.15; xdotool "$3" "$2"; }

[ -x "$probe" ] || fail "no input probe at $probe"
(cd "$dir" && exec "$probe") >"$out" 2>"$dir/err.txt" &
pid=$!
wait_for 'grep -q "^ready$" "$out"' || fail "the probe did not start"
wait_for 'xdotool search --onlyvisible --pid $pid' || fail "no window"
wid=$(xdotool search --onlyvisible --pid "$pid" | head -1)
xdotool windowfocus --sync "$wid" || fail "cannot focus the window"
sleep 0.2

# A key held 150 ms: Space is key 57, Up (an extended key) 200.
hold keydown space keyup
wait_for 'grep -q "^key 57$" "$out"' || fail "Space held 150 ms never read as down"
hold keydown Up keyup
wait_for 'grep -q "^key 200$" "$out"' || fail "Up held 150 ms never read as down"

# Typed characters: "ab" then Return.
xdotool type --delay 60 ab
hold keydown Return keyup
wait_for '[ "$(grep "^char " "$out" | tail -n 3 | tr "\n" " ")" = "char 97 char 98 char 10 " ]' ||
  fail "typing ab and Return did not queue 97 98 10"

# The mouse in logical pixels, button 1 while held.
xdotool mousemove --window "$wid" 123 45
wait_for 'grep -q "^mouse 123 45 0 0$" "$out"' || fail "the mouse does not follow the pointer to 123 45"
xdotool mousemove --window "$wid" 700 400
wait_for 'grep -q "^mouse 700 400 0 0$" "$out"' || fail "the mouse does not follow the pointer to 700 400"
xdotool mousedown 1
wait_for 'grep -q "^mouse 700 400 1 0$" "$out"' || { xdotool mouseup 1; fail "button 1 held is not down"; }
sleep 0.15
xdotool mouseup 1
wait_for '[ "$(grep "^mouse " "$out" | tail -n 1)" = "mouse 700 400 0 0" ]' || fail "button 1 released still down"

# Escape ends the probe as it ends any program.
hold keydown Escape keyup
wait_for '! kill -0 $pid' || fail "Escape did not end the probe"
wait "$pid"
rc=$?
pid=""
[ "$rc" -eq 0 ] || fail "exit code $rc"
[ "$(tail -n 1 "$out")" = "exit" ] || fail "standard output does not end with exit"
echo "ok"
