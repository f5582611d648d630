#!/usr/bin/env bash
# Whole-program cost of the game on level 1, on the real executable under
# Mesa's software renderer:
#   cpu per frame - the process's CPU time (all threads, user + system) over
#                   a stretch of play, divided by the frames the 30 fps limit
#                   shows in that time
#   peak memory   - the process's peak resident set (VmHWM) at the end
# Usage: bench/game_frame_whole.sh [executable] [seconds]   (default build/game/mo_tarvu, 10 s)
# Runs under the given DISPLAY, else on an Xvfb of its own.
set -u
cd "$(dirname "$0")/.."
exe="${1:-build/game/mo_tarvu}"
seconds="${2:-10}"
[ -x "$exe" ] || { echo "no executable at $exe (build first)"; exit 1; }

. tools/xvfb.sh
. bench/game_run.sh
xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; return 0; }
trap cleanup EXIT
[ -n "${DISPLAY:-}" ] || xvfb_start 800x480 150 190 || { echo "no Xvfb"; exit 1; }
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

dir=$(mktemp -d)
game_start

ticks=$(getconf CLK_TCK)
now_us() { echo $(( $(date +%s%N) / 1000 )); }
c0=$(game_cpu); t0=$(now_us)
sleep "$seconds"
c1=$(game_cpu); t1=$(now_us)
peak=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")

game_end

wall_ms=$(( (t1 - t0) / 1000 ))
cpu_ms=$(( (c1 - c0) * 1000 / ticks ))
frames=$(( wall_ms * 30 / 1000 ))
echo "wall ${wall_ms} ms, cpu ${cpu_ms} ms, ${frames} frames at 30 fps"
echo "cpu per frame: $(( cpu_ms * 1000 / frames )) us"
echo "peak memory: $(( peak / 1024 )) MiB"
echo "exit code $rc, last line: $(tail -n 1 "$dir/out.txt")"
rm -rf "$dir"
