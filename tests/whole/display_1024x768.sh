#!/usr/bin/env bash
# On a 1024 x 768 display there is no 800 x 480 mode: GfxSetScreenMode(800,
# 480, 1) logs "No Fullscreen Mode available" once and the game runs in an
# 800 x 480 window centred in the work area, at (112, 144). Runs on an Xvfb
# of its own on a free display number.
set -u
. "$(dirname "$0")/lib/display_mode.sh"

. "$(dirname "$0")/../../tools/xvfb.sh"
xvfb_start 1024x768 150 250 || { echo "no Xvfb could be started"; exit 1; }
trap 'kill "$xvfb_pid" 2>/dev/null' EXIT

start_program "$1"
wait_for_log "Init Finalized" || { kill "$pid"; exit 1; }
wait_for_log "No Fullscreen Mode available" || { kill "$pid"; exit 1; }
sleep 1.5
geometry=$(window_geometry) || { echo "no visible window"; kill "$pid"; exit 1; }
fail=0
[ "$geometry" = "112 144 800 480" ] || { echo "window at $geometry, not centred at 112 144 800 480"; fail=1; }
end_program || fail=1
lines=$(grep -c "No Fullscreen Mode available" "$TMPDIR/ErrorLog.txt")
[ "$lines" = 1 ] || { echo "fallback logged $lines times"; fail=1; }
exit $fail
