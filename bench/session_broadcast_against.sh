#!/usr/bin/env bash
# The session's broadcast rate against an earlier commit's, in the same run
# conditions: the earlier commit is checked out beside this tree (a git
# worktree in build-baseline/src), its bench_session_broadcast_bench built in
# build-baseline/build, and the two programs run in turns, one after the
# other, so that whatever else loads the machine falls on both alike.
# Prints each pair's messages per second, the medians and
#   msgs_over_baseline - this tree's median over the earlier one's (goal: >= 1)
# A run that gives no figure (its exchange failed) is counted as failed, said
# so in its pair's line and in the closing count; the medians are of the runs
# that gave one.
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
  echo "${b:-failed} ${c:-failed}" >>"$results"
  awk -v i="$i" -v b="${b:-failed}" -v c="${c:-failed}" 'BEGIN {
    line = sprintf("pair %2d: baseline %8s  this %8s", i, b == "failed" ? b : sprintf("%.0f", b), c == "failed" ? c : sprintf("%.0f", c))
    if (b != "failed" && c != "failed") line = line sprintf("  (%.2f)", c / b)
    print line
  }'
done
python3 - "$results" <<'PY'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1]) if line.strip()]
def side(k):
    figures = [float(r[k]) for r in rows if r[k] != "failed"]
    return figures, len(rows) - len(figures)
base, base_failed = side(0)
this, this_failed = side(1)
print(f"failed runs: baseline {base_failed} of {len(rows)}, this {this_failed} of {len(rows)}")
if not base or not this:
    print("no ratio: one side gave no figure at all")
    sys.exit(1)
b, t = statistics.median(base), statistics.median(this)
print(f"baseline_msgs_per_s={b:.0f} msgs_per_s={t:.0f} msgs_over_baseline={t / b:.2f}")
sys.exit(1 if this_failed else 0)
PY
