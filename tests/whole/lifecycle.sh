#!/bin/sh
# The program's life cycle as a user sees it: the window, the log of
# start-up, pause and resume when another window takes the focus, and the
# three ways to end it (Escape held, Alt+F4, closing the window), each ending
# with "exit" on standard output and exit code 0.
set -u
. "$(dirname "$0")/../support/whole_program.sh"

title() { xprop -id "$wid" WM_NAME | sed 's/^WM_NAME(STRING) = //'; }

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
wait_for 'visible_window vt-other' || fail "no other window"
focus "$(visible_window vt-other)" || fail "cannot focus the other window"
wait_for '[ "$(title)" = "\"Mo_Tarvu <pause>\"" ]' || fail "the title does not show the pause: $(title)"
wait_for 'grep -q "^pause loop in showscreen/hibernate$" "$log"' || fail "no pause loop in the log"
focus "$wid" || fail "cannot focus the window again"
wait_for 'grep -q "^pause loop ended$" "$log"' || fail "the pause did not end"
wait_for '[ "$(title)" = "\"Mo_Tarvu\"" ]' || fail "the title was not restored: $(title)"
kill "$other"
other=""

focus "$wid" || fail "cannot focus the window before Escape"
hold_key Escape
finish "Escape"

# 2. Alt+F4.
start
hold_key alt+F4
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
