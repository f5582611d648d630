#!/usr/bin/env bash
# The game's pacing and CPU on level 1, on the real executable under Mesa's
# software renderer, beside its yardstick run just before it (at the same time
# it would take the game's window focus, and the game would pause):
#   game  - the process's CPU time (all threads) over the stretch, as a share
#           of one core; the intervals between presented frames (each return
#           from SDL_GL_SwapWindow stamped by build/bench/libswap_stamps.so),
#           their deviation from 33.33 ms at the 50th and 99th percentile
#   plain - bench_plain_loop_pacing: a plain SDL + GL loop that clears, swaps
#           and sleeps to absolute deadlines at 30 frames per second, stamped
#           the same way
# Usage: bench/game_pacing_whole.sh [executable] [seconds]   (default build/game/mo_tarvu, 20 s)
# BUILD_DIR names another build folder (e.g. a Release build) for all three.
# Runs under the given DISPLAY, else on an Xvfb of its own.
set -u
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
exe="${1:-$build/game/mo_tarvu}"
seconds="${2:-20}"
stamper="$(realpath -m "$build/bench/libswap_stamps.so")"
plain="$build/bench/bench_plain_loop_pacing"
for f in "$exe" "$plain" "$stamper"; do
  [ -e "$f" ] || { echo "missing $f (build first)"; exit 1; }
done

. tools/xvfb.sh
. bench/game_run.sh
xvfb_pid=""
dir=$(mktemp -d)
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$dir"
  return 0
}
trap cleanup EXIT
[ -n "${DISPLAY:-}" ] || xvfb_start 800x480 150 190 || { echo "no Xvfb"; exit 1; }
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

LD_PRELOAD="$stamper" SWAP_STAMPS="$dir/plain.txt" PLAIN_LOOP_SECONDS="$seconds" \
  "$plain" --benchmark_format=csv >"$dir/plain_out.txt" 2>&1
load_plain=$(cut -d' ' -f1-3 /proc/loadavg)

game_start LD_PRELOAD="$stamper" SWAP_STAMPS="$dir/game.txt"

ticks=$(getconf CLK_TCK)
# The stamps' clock (CLOCK_MONOTONIC), in microseconds.
now_us() { python3 -c 'import time; print(time.monotonic_ns() // 1000)'; }
c0=$(game_cpu); t0=$(now_us)
sleep "$seconds"
c1=$(game_cpu); t1=$(now_us)
load_game=$(cut -d' ' -f1-3 /proc/loadavg)

game_end

python3 - "$dir/game.txt" "$dir/plain.txt" "$t0" "$t1" "$(( (c1 - c0) * 1000000 / ticks ))" <<'PY'
import sys
game, plain, t0, t1, cpu_us = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
frame = 1e6 / 30

def intervals(path, lo=None, hi=None):
    stamps = [int(line) for line in open(path) if line.strip()]
    if lo is not None:
        stamps = [s for s in stamps if lo <= s <= hi]
    return [b - a for a, b in zip(stamps, stamps[1:])]

def report(name, values):
    dev = sorted(abs(v - frame) / 1000.0 for v in values)
    if not dev:
        print(f"{name}: no frames stamped")
        return
    q = lambda p: dev[int(p * (len(dev) - 1))]
    mean = sum(values) / len(values) / 1000.0
    print(f"{name}: {len(values)} intervals, mean {mean:.3f} ms, deviation p50 {q(0.5):.3f} ms, "
          f"p99 {q(0.99):.3f} ms, max {dev[-1]:.3f} ms")

wall_s = (t1 - t0) / 1e6
game_iv = intervals(game, t0, t1)
print(f"game cpu: {cpu_us / 1000:.0f} ms over {wall_s:.1f} s = {100 * cpu_us / 1e6 / wall_s:.1f}% of one core")
report("game", game_iv)
report("plain loop", intervals(plain))
PY
echo "plain loop's own counters: $(grep -E '^"BM_' "$dir/plain_out.txt" | tail -1)"
echo "load average after the plain loop: $load_plain, after the game: $load_game"
echo "exit code $rc, last line: $(tail -n 1 "$dir/out.txt")"
