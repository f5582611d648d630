#!/bin/sh
# The game as a player sees it: start-up on level 1, a left click places a
# block, Space writes Media/screenie.png (800 x 480, 8-bit RGBA), Escape ends
# it with "exit" and code 0. Runs on a copy of the staged game so that the
# screenshot lands in the test's own folder.
set -u
src="$1"
. "$(dirname "$0")/../support/whole_program.sh"
mkdir -p "$dir/game"
cp "$src" "$dir/game/" && cp -r "$(dirname "$src")/Media" "$dir/game/" || fail "cannot copy the game"
rm -f "$dir/game/Media/screenie.png"
exe="$dir/game/$(basename "$src")"
cd "$dir/game" || fail "no game folder"

start
sleep 3  # the mode change, then past the first 20 frames of the loop (software GL is slow)
xdotool mousemove --window "$wid" 400 200
sleep 0.2
xdotool mousedown 1
sleep 0.4
xdotool mouseup 1
sleep 0.5
xdotool keydown space
sleep 0.4
xdotool keyup space
wait_for '[ -s "$dir/game/Media/screenie.png" ]' || fail "no screenshot written"
sleep 0.3
hold_key Escape
finish "Escape"

png="$dir/game/Media/screenie.png"
# PNG header: width, height, bit depth 8, colour type 6 (RGBA).
ihdr=$(od -A n -t x1 -j 16 -N 10 "$png" | tr -d ' \n')
[ "$ihdr" = "00000320000001e00806" ] || fail "screenshot header $ihdr, not 800 x 480 RGBA"
if grep -q bKGD "$png"; then fail "screenshot has a background chunk"; fi
exit 0
