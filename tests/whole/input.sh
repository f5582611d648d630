#!/bin/sh
# Input as a user gives it, through the X server: a key held 150 ms reads as
# down in some frame; "ab" and Return typed come out of the typed-character
# queue as 97, 98 and 10; the mouse follows the X pointer in the window's
# logical pixels, with button 1 down while it is held. The input probe (a
# small program built beside the tests) prints what the commands report.
set -u
probe="$(dirname "$1")/../tests/input_probe"
set -- "$probe"
. "$(dirname "$0")/../support/whole_program.sh"
out="$dir/out.txt"

# The probe's report, for a failure's message.
seen() { tr '\n' '|' <"$out"; }

[ -x "$probe" ] || fail "no input probe at $probe"
start
wait_for 'grep -q "^ready$" "$out"' || fail "the probe did not reach its loop"

# A key held 150 ms: Space is key 57, Up (an extended key) 200.
hold_key space
wait_for 'grep -q "^key 57$" "$out"' || fail "Space held 150 ms never read as down: $(seen)"
hold_key Up
wait_for 'grep -q "^key 200$" "$out"' || fail "Up held 150 ms never read as down: $(seen)"

# Typed characters: "ab" then Return.
xdotool type --delay 60 ab
hold_key Return
wait_for '[ "$(grep "^char " "$out" | tail -n 3 | tr "\n" " ")" = "char 97 char 98 char 10 " ]' ||
  fail "typing ab and Return did not queue 97 98 10: $(seen)"

# The mouse in logical pixels, button 1 while held.
xdotool mousemove --window "$wid" 123 45
wait_for 'grep -q "^mouse 123 45 0 0$" "$out"' || fail "the mouse does not follow the pointer to 123 45: $(seen)"
xdotool mousemove --window "$wid" 700 400
wait_for 'grep -q "^mouse 700 400 0 0$" "$out"' || fail "the mouse does not follow the pointer to 700 400: $(seen)"
xdotool mousedown 1
wait_for 'grep -q "^mouse 700 400 1 0$" "$out"' || { xdotool mouseup 1; fail "button 1 held is not down: $(seen)"; }
sleep 0.15
xdotool mouseup 1
wait_for '[ "$(grep "^mouse " "$out" | tail -n 1)" = "mouse 700 400 0 0" ]' || fail "button 1 released still down: $(seen)"

# Escape ends the probe as it ends any program.
hold_key Escape
finish "Escape"

# Line input: the text typed, a Backspace taken back, returned on Return.
export VT_PROBE_LINE=1
start
wait_for 'grep -q "^ready$" "$out"' || fail "the probe did not reach its line input"
xdotool type --delay 60 abx
hold_key BackSpace
xdotool type --delay 60 c
hold_key Return
wait_for 'grep -q "^line \[> abc\]$" "$out"' || fail "the line input did not return \"> abc\": $(seen)"
hold_key Escape
finish "Escape after the line input"
echo "ok"
