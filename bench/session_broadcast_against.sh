#!/usr/bin/env bash
# The session's broadcast rate against an earlier commit's, in the same run
# conditions: the earlier commit is checked out beside this tree (a git
# worktree in build-baseline/src), its bench_session_broadcast_bench built in
# build-baseline/build, and the two programs run in turns, one after the
# other, so that whatever else loads the machine falls on both alike.
# Prints each pair's messages per second, the medians and
#   msgs_over_baseline - this tree's median over the earlier one's (goal: >= 1)
# Usage: bench/session_broadcast_against.sh <commit> [pairs]   (default 12 pairs)
# BUILD_DIR names this tree's build folder (default build).
set -eu
cd "$(dirname "$0")/.."
top=$(pwd)
commit="${1:?usage: bench/session_broadcast_against.sh <commit> [pairs]}"
pairs="${2:-12}"
build="${BUILD_DIR:-build}"
current="$top/$build/bench/bench_session_broadcast_bench"
base="$top/build-baseline"
[ -x "$current" ] || { echo "missing $current (build first)"; exit 1; }

git rev-parse --verify --quiet "$commit^{commit}" >/dev/null || { echo "no such commit: $commit"; exit 1; }
if [ -d "$base/src" ]; then
  git -C "$base/src" checkout --quiet --detach "$commit"
else
  mkdir -p "$base"
  git worktree add --quiet --detach "$base/src" "$commit"
fi
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
[ -f "$base/build/CMakeCache.txt" ] ||
  cmake -S "$base/src" -B "$base/build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$base/build" -j "${JOBS:-$(nproc)}" --target bench_session_broadcast_bench >/dev/null
baseline="$base/build/bench/bench_session_broadcast_bench"

rate() {
  "$1" --benchmark_filter=Broadcast 2>/dev/null | grep -oE 'session_msgs_per_s=[0-9.]+k?' | cut -d= -f2 |
    sed 's/k$/e3/'
}

results=$(mktemp)
trap 'rm -f "$results"' EXIT
for i in $(seq 1 "$pairs"); do
  b=$(rate "$baseline")
  c=$(rate "$current")
  echo "$b $c" >>"$results"
  awk -v i="$i" -v b="$b" -v c="$c" 'BEGIN { printf "pair %2d: baseline %8.0f  this %8.0f  (%.2f)\n", i, b, c, c / b }'
done
python3 - "$results" <<'EOF'
import statistics, sys
rows = [tuple(map(float, line.split())) for line in open(sys.argv[1]) if line.strip()]
base = statistics.median(r[0] for r in rows)
this = statistics.median(r[1] for r in rows)
print(f"baseline_msgs_per_s={base:.0f} msgs_per_s={this:.0f} msgs_over_baseline={this / base:.2f}")
EOF
