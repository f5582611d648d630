#!/usr/bin/env bash
# The session's benchmark figures against an earlier commit's, in the same run
# conditions: the earlier commit is checked out beside this tree (a git
# worktree in build-baseline/src), its benchmark built in build-baseline/build,
# and the two programs run in turns, one after the other, so that whatever
# else loads the machine falls on both alike.
#   broadcast (default): bench_session_broadcast_bench's messages a second
#     (msgs_per_s; the goal: this over baseline >= 1)
#   latency: bench_session_latency_bench's round trips, two programs and one,
#     median and 99th percentile in microseconds (the goal: this over
#     baseline <= 1)
# Prints each pair's figures, then per figure the medians and this tree's
# median over the earlier one's. A run that gives no figure (its exchange
# failed) is counted as failed, said so in its pair's line and in the closing
# count; the medians are of the runs that gave one. Exits 1 when a run of
# this tree failed.
# Usage: bench/session_against.sh <commit> [pairs] [broadcast|latency]   (default 12 pairs)
# BUILD_DIR names this tree's build folder (default build).
set -eu
cd "$(dirname "$0")/.."
top=$(pwd)
usage="usage: bench/session_against.sh <commit> [pairs] [broadcast|latency]"
commit="${1:?$usage}"
pairs="${2:-12}"
mode="${3:-broadcast}"
case "$mode" in
  broadcast) target=bench_session_broadcast_bench filter=Broadcast ;;
  latency) target=bench_session_latency_bench filter=RoundTrip ;;
  *) echo "$usage"; exit 1 ;;
esac
build="${BUILD_DIR:-build}"
current="$top/$build/bench/$target"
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
cmake --build "$base/build" -j "${JOBS:-$(nproc)}" --target "$target" >/dev/null
baseline="$base/build/bench/$target"

# One run's figures as name=value words on one line; nothing when it failed.
figures() {
  "$1" --benchmark_filter="$filter" 2>/dev/null | awk -v mode="$mode" '
    function value(name,   v) {
      if (!match($0, name "=[0-9.]+k?")) return ""
      v = substr($0, RSTART + length(name) + 1, RLENGTH - length(name) - 1)
      return v ~ /k$/ ? substr(v, 1, length(v) - 1) * 1000 : v + 0
    }
    mode == "broadcast" && /BM_Broadcast/ && value("session_msgs_per_s") != "" {
      out = out " msgs_per_s=" value("session_msgs_per_s")
    }
    mode == "latency" && /BM_RoundTrip/ && value("session_p50_us") != "" {
      which = /TwoPrograms/ ? "two" : "one"
      out = out " " which "_p50_us=" value("session_p50_us") " " which "_p99_us=" value("session_p99_us")
    }
    END { print substr(out, 2) }'
}

results=$(mktemp)
trap 'rm -f "$results"' EXIT
for i in $(seq 1 "$pairs"); do
  b=$(figures "$baseline")
  c=$(figures "$current")
  printf '%s\t%s\n' "${b:-failed}" "${c:-failed}" >>"$results"
  printf 'pair %2d: baseline %s | this %s\n' "$i" "${b:-failed}" "${c:-failed}"
done
python3 - "$results" "$mode" <<'PY'
import statistics, sys
rows = [line.rstrip("\n").split("\t") for line in open(sys.argv[1]) if line.strip()]
higher_is_better = sys.argv[2] == "broadcast"
def side(k):
    runs = [dict(w.split("=") for w in r[k].split()) for r in rows if r[k] != "failed"]
    return runs, len(rows) - len(runs)
base, base_failed = side(0)
this, this_failed = side(1)
print(f"failed runs: baseline {base_failed} of {len(rows)}, this {this_failed} of {len(rows)}")
if not base or not this:
    print("no ratio: one side gave no figure at all")
    sys.exit(1)
for name in base[0]:
    b = statistics.median(float(r[name]) for r in base if name in r)
    t = statistics.median(float(r[name]) for r in this if name in r)
    goal = ">= 1" if higher_is_better else "<= 1"
    print(f"{name}: baseline {b:.1f} this {t:.1f} over_baseline={t / b:.2f} (goal {goal})")
sys.exit(1 if this_failed else 0)
PY
