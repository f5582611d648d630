#!/bin/sh
# Music and a movie as a user meets them, through the X server: the movie
# (320 x 240, red over blue, with sound) shows scaled to 640 x 480 and centred
# in the 800 x 480 window while looping music plays on; a typed key or a mouse
# click stops it with result 0 and the music goes on; a missing movie gives
# 3 at once. The media probe (a small program built beside the tests) plays
# them and prints what the commands report.
set -u
probe="$(dirname "$1")/../tests/media_probe"
set -- "$probe"
. "$(dirname "$0")/../support/whole_program.sh"
out="$dir/out.txt"
pixel="$(dirname "$0")/lib/window_pixel.py"

seen() { tr '\n' '|' <"$out"; }
[ -x "$probe" ] || fail "no media probe at $probe"

ffmpeg -hide_banner -loglevel error -nostdin -y \
  -f lavfi -i color=c=red:s=320x240:r=25:d=1 -f lavfi -i sine=f=440:sample_rate=44100:d=1 \
  -vf drawbox=x=0:y=120:w=320:h=120:color=blue:t=fill -shortest -c:v mpeg4 -q:v 2 -c:a aac \
  "$dir/clip.mp4" </dev/null || fail "ffmpeg could not make the movie"
ffmpeg -hide_banner -loglevel error -nostdin -y -f lavfi -i sine=f=220:d=0.7 -c:a libvorbis \
  "$dir/music.ogg" </dev/null || fail "ffmpeg could not make the music"
export VT_PROBE_VIDEO="$dir/clip.mp4" VT_PROBE_MUSIC="$dir/music.ogg"

# near R G B: the colour read is within 40 of R G B in each channel.
colour_near() {
  echo "$1" | awk -v r="$2" -v g="$3" -v b="$4" \
    'function d(a, b) { return a > b ? a - b : b - a } { exit !(d($1, r) <= 40 && d($2, g) <= 40 && d($3, b) <= 40) }'
}

# The movie on the screen: red above, blue below, black beside it.
check_picture() {
  sleep 0.6
  python3 "$pixel" "$wid" 400 60 400 420 40 240 760 240 >"$dir/pixels.txt" || fail "the window's pixels cannot be read"
  top=$(sed -n 1p "$dir/pixels.txt")
  bottom=$(sed -n 2p "$dir/pixels.txt")
  left=$(sed -n 3p "$dir/pixels.txt")
  right=$(sed -n 4p "$dir/pixels.txt")
  colour_near "$top" 255 0 0 || fail "the movie's upper half is not red at (400, 60): $top"
  colour_near "$bottom" 0 0 255 || fail "the movie's lower half is not blue at (400, 420): $bottom"
  colour_near "$left" 0 0 0 || fail "left of the movie is not black at (40, 240): $left"
  colour_near "$right" 0 0 0 || fail "right of the movie is not black at (760, 240): $right"
}

start
wait_for 'grep -q "^ready$" "$out"' || fail "the probe did not start the movie: $(seen)"
grep -q "^music 1$" "$out" || fail "the music does not play: $(seen)"
check_picture
# Two loops of the one-second movie, then a typed key.
sleep 1.5
grep -q "^video" "$out" && fail "the looping movie ended by itself: $(seen)"
xdotool type --delay 60 a
wait_for 'grep -q "^video 0$" "$out"' || fail "a typed key did not stop the movie: $(seen)"
# The probe reports the music right after the movie's result; it may have
# ended (and written "exit") by the time this looks.
grep -A 1 "^video 0$" "$out" | tail -n 1 | grep -q "^music 1$" ||
  fail "the music stopped with the movie: $(seen)"
finish "typed key"

start
wait_for 'grep -q "^ready$" "$out"' || fail "the probe did not start the movie: $(seen)"
check_picture
# A button is polled: held long enough for a pass of the movie's loop to see it.
xdotool mousemove --window "$wid" 400 240 mousedown 1
sleep 0.3
xdotool mouseup 1
wait_for 'grep -q "^video 0$" "$out"' || fail "a mouse click did not stop the movie: $(seen)"
finish "mouse click"

export VT_PROBE_VIDEO="$dir/no-such-movie.mp4"
start
wait_for 'grep -q "^video 3$" "$out"' || fail "a missing movie did not give 3: $(seen)"
finish "missing movie"
echo "ok"
