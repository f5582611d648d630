# The game started for a whole-program benchmark and ended with Escape, as a
# player ends it. Sourced by the bench scripts, with $exe (the executable) and
# $dir (a folder of the run's own, the game's TMPDIR) set.

# game_start [NAME=value ...]: starts the game with those in its environment,
# then waits for the end of its start-up and 3 s more; sets pid.
game_start() {
  env TMPDIR="$dir" "$@" "$exe" >"$dir/out.txt" 2>&1 &
  pid=$!
  until grep -q "^Init Finalized$" "$dir/ErrorLog.txt" 2>/dev/null; do
    kill -0 "$pid" 2>/dev/null || { echo "the program ended during start-up"; exit 1; }
    sleep 0.05
  done
  sleep 3  # the mode change and the sprites, then play
}

# The game's processor time so far, all threads, in clock ticks.
game_cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }

# Escape held for 0.3 s in the game's window; sets rc to its exit code.
game_end() {
  xdotool windowfocus --sync "$(xdotool search --name "^Mo_Tarvu$" | head -1)"
  xdotool keydown Escape; sleep 0.3; xdotool keyup Escape
  wait "$pid"
  rc=$?
}
