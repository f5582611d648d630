#!/bin/sh
# The program's life cycle as a user sees it: the window, the log of
# start-up, pause and resume when another window takes the focus, and the
# three ways to end it (Escape held, Alt+F4, closing the window), each ending
# with "exit" on standard output and exit code 0.
set -u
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

start() {
  rm -f "$log"
  "$exe" >"$dir/out.txt" 2>"$dir/err.txt" &
  pid=$!
  wait_for 'grep -q "^Init Finalized$" "$log"' || fail "start-up did not finish"
  wait_for 'xdotool search --name "^Mo_Tarvu$"' || fail "no window titled Mo_Tarvu"
  wid=$(xdotool search --name "^Mo_Tarvu$" | head -1)
  xdotool windowfocus --sync "$wid" || fail "cannot focus the window"
}

title() { xprop -id "$wid" WM_NAME | sed 's/^WM_NAME(STRING) = //'; }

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

# 1. Start-up, pause and resume, Escape.
start
printf 'Start new log...\ntimer\nsorv\nsorv init\nWIN32 init video\n' >"$dir/head.txt"
head -c "$(wc -c <"$dir/head.txt")" "$log" | cmp -s - "$dir/head.txt" || fail "the log does not begin as expected"
last=0
for line in "Cptn" "Network" "Input" "Window mode" "Create DXin" "reptr" "getexe" "cd" "exepath=curdir= " \
    "vellumping..." "init gettimer" "clear screen" "flip" "mk2D" "finding font..." "Delay load DLLs" \
    "Win8+ mouse as pointer" "Init Finalized"; do
  case "$line" in
    *" ") n=$(grep -n -F -- "$line" "$log" | head -1 | cut -d: -f1) ;;
    *) n=$(grep -n -x -F -- "$line" "$log" | head -1 | cut -d: -f1) ;;
  esac
  [ -n "$n" ] && [ "$n" -gt "$last" ] || fail "start-up line out of order: $line"
  last=$n
done
[ "$(title)" = '"Mo_Tarvu"' ] || fail "title $(title)"

xmessage -title vt-other -geometry +0+0 "another window" 2>/dev/null &
other=$!
wait_for 'xdotool search --name "^vt-other$"' || fail "no other window"
xdotool windowfocus --sync "$(xdotool search --name "^vt-other$" | head -1)"
wait_for '[ "$(title)" = "\"Mo_Tarvu <pause>\"" ]' || fail "the title does not show the pause: $(title)"
wait_for 'grep -q "^pause loop in showscreen/hibernate$" "$log"' || fail "no pause loop in the log"
xdotool windowfocus --sync "$wid"
wait_for 'grep -q "^pause loop ended$" "$log"' || fail "the pause did not end"
wait_for '[ "$(title)" = "\"Mo_Tarvu\"" ]' || fail "the title was not restored: $(title)"
kill "$other"
other=""

xdotool windowfocus --sync "$wid"
xdotool keydown Escape
sleep 0.15
xdotool keyup Escape
finish "Escape"

# 2. Alt+F4.
start
xdotool keydown alt+F4
sleep 0.15
xdotool keyup alt+F4
finish "Alt+F4"

# 3. Closing the window (the window manager's close request).
cat >"$dir/close.c" <<'CODE'
#include <X11/Xlib.h>
#include <stdlib.h>
int main(int argc, char** argv) {
  Display* d = XOpenDisplay(0);
  if (!d || argc < 2) return 1;
  Window w = strtoul(argv[1], 0, 0);
  XEvent e = {0};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = XInternAtom(d, "WM_DELETE_WINDOW", False);
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, w, False, NoEventMask, &e);
  XCloseDisplay(d);
  return 0;
}
CODE
cc -o "$dir/close" "$dir/close.c" -lX11 || fail "cannot build the close request"
start
"$dir/close" "$wid" || fail "close request not sent"
finish "closing the window"

echo "ok"
