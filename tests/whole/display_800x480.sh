#!/usr/bin/env bash
# On an 800 x 480 display the game's GfxSetScreenMode(800, 480, 1) finds the
# display's own mode and goes full screen: the window covers the display at
# (0, 0) and no fallback is logged.
set -u
. "$(dirname "$0")/lib/display_mode.sh"
[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 1; }

start_program "$1"
wait_for_log "Init Finalized" || { kill "$pid"; exit 1; }
sleep 1.5  # the mode change and its five frames
geometry=$(window_geometry) || { echo "no visible window"; kill "$pid"; exit 1; }
fail=0
[ "$geometry" = "0 0 800 480" ] || { echo "window at $geometry, not full screen 0 0 800 480"; fail=1; }
if grep -q "No Fullscreen Mode available" "$TMPDIR/ErrorLog.txt"; then
  echo "full screen was refused on a display that lists 800x480"
  fail=1
fi
end_program || fail=1
exit $fail
