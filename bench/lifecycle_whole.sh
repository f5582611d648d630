#!/usr/bin/env bash
# Whole-program timings of the life cycle, on the real executable:
#   start   - from starting the process to the end of start-up (the log's
#             "Init Finalized"; the main program's first frame follows it)
#   escape  - from pressing Escape to the end of the process
# Usage: bench/lifecycle_whole.sh [executable] [runs]   (default build/game/mo_tarvu, 10 runs)
# Runs under the given DISPLAY, else on an Xvfb of its own of XVFB_SIZE
# (default 800x480, where the game takes full screen; at another size such as
# 1024x768 the game runs in a window).
set -u
cd "$(dirname "$0")/.."
exe="${1:-build/game/mo_tarvu}"
runs="${2:-10}"
[ -x "$exe" ] || { echo "no executable at $exe (build first)"; exit 1; }

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; return 0; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 150 190); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "${XVFB_SIZE:-800x480}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    xdpyinfo >/dev/null 2>&1 && break
    kill "$xvfb_pid" 2>/dev/null; xvfb_pid=""; unset DISPLAY
  done
fi
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

now_us() { echo $(( $(date +%s%N) / 1000 )); }
starts=()
escapes=()
for run in $(seq 1 "$runs"); do
  dir=$(mktemp -d)
  t0=$(now_us)
  TMPDIR="$dir" "$exe" >"$dir/out.txt" 2>&1 &
  pid=$!
  until grep -q "^Init Finalized$" "$dir/ErrorLog.txt" 2>/dev/null; do
    kill -0 "$pid" 2>/dev/null || { echo "run $run: the program ended during start-up"; exit 1; }
  done
  t1=$(now_us)
  starts+=($(( (t1 - t0) / 1000 )))
  sleep 0.3
  wid=$(xdotool search --name "^Mo_Tarvu$" | head -1)
  xdotool windowfocus --sync "$wid"
  t2=$(now_us)
  xdotool keydown Escape
  while kill -0 "$pid" 2>/dev/null && [ "$(tail -n 1 "$dir/out.txt" 2>/dev/null)" != "exit" ]; do :; done
  wait "$pid"
  t3=$(now_us)
  xdotool keyup Escape
  escapes+=($(( (t3 - t2) / 1000 )))
  rm -rf "$dir"
done

report() {
  local name=$1; shift
  sorted=($(printf '%s\n' "$@" | sort -n))
  n=${#sorted[@]}
  echo "$name: median ${sorted[$((n / 2))]} ms, min ${sorted[0]} ms, max ${sorted[$((n - 1))]} ms over $n runs"
}
report "start to first frame" "${starts[@]}"
report "Escape to exit" "${escapes[@]}"
