#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang in build-fuzz/ and runs each
# over its seed corpus (fuzz/corpus/<target>/), then fuzzes it for
# FUZZ_SECONDS (default 20). A crash, a leak, undefined behaviour, a single
# allocation above 512 MB or an input that takes longer than 25 s fails the
# run; the input that did it is kept in build-fuzz/findings/. New inputs the
# fuzzer finds stay in build-fuzz/fuzz-work/, the committed corpus is not
# changed. Without clang and its fuzzer library the targets are skipped.
#   tools/fuzz.sh              every target
#   tools/fuzz.sh png jpeg     those targets only
# JOBS limits the build's and the runs' parallelism (default: the processor count).
set -eu
cd "$(dirname "$0")/.."
top=$(pwd)
jobs="${JOBS:-$(nproc)}"
seconds="${FUZZ_SECONDS:-20}"
# Absolute: some targets work in a folder of their own.
builddir="$top/build-fuzz"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(bmp png jpeg wav level ini line_cache packed_buffer archive channels http_response session_peer xdo_binary xdo_text object_set)

probe='extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }'
if ! command -v clang++ >/dev/null 2>&1 ||
   ! echo "$probe" | clang++ -fsanitize=fuzzer -x c++ - -o /dev/null >/dev/null 2>&1; then
  echo "fuzz: skipped: clang++ with libFuzzer is not installed (clang, libclang-rt-14-dev: tools/install-deps.sh)"
  exit 0
fi

if [ ! -f "$builddir/CMakeCache.txt" ]; then
  generator=()
  command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
  CC=clang CXX=clang++ cmake -S . -B "$builddir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVT_FUZZ=ON -DVT_BUILD_TESTS=OFF -DVT_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$builddir" -j "$jobs" --target fuzz_all

# The targets write their inputs to files: a memory-backed folder keeps that quick.
scratch=$(mktemp -d "$( [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}" )/vt-fuzz-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
rm -rf "$builddir/fuzz-work"
mkdir -p "$builddir/fuzz-work" "$builddir/findings"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$top/tests/lsan.supp:print_suppressions=0}"

run_one() {
  local t=$1 work="$builddir/fuzz-work/$1"
  mkdir -p "$work/new" "$scratch/$t"
  if TMPDIR="$scratch/$t" "$builddir/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=25 -malloc_limit_mb=512 \
      -rss_limit_mb=2048 -artifact_prefix="$builddir/findings/$t-" "$work/new" "$top/fuzz/corpus/$t" >"$work/log" 2>&1; then
    echo "fuzz_$t: $(grep -o 'Done [0-9]* runs' "$work/log" | tail -1 | cut -d' ' -f2) runs, nothing found"
  else
    echo "fuzz_$t: FAILED (log: $work/log)"
    grep -E 'ERROR|SUMMARY|Test unit written|out-of-memory|timeout' "$work/log" | head -8 | sed 's/^/  /'
    return 1
  fi
}
export -f run_one
export top builddir seconds scratch

parallel=$(( jobs / 2 > 0 ? jobs / 2 : 1 ))
printf '%s\n' "${targets[@]}" | xargs -P "$parallel" -I{} bash -c 'run_one {}'
