#!/bin/sh
# The sound device in the running program: with SDL's disk driver start-up
# opens it (the driver's output file appears and grows while the program
# runs); with no usable driver start-up goes on without sound. Both end with
# Escape as usual.
set -u
. "$(dirname "$0")/../support/whole_program.sh"

raw="$dir/sound.raw"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$raw"
start
wait_for '[ "$(stat -c %s "$raw" 2>/dev/null || echo 0)" -gt 8192 ]' || fail "disk driver: no sound output"
hold_key Escape
finish "disk driver"

export SDL_AUDIODRIVER=no-such-driver
start
hold_key Escape
finish "no driver"

echo "ok"
