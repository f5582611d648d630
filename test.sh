#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
#   ./test.sh              normal build in build/
#   ./test.sh --sanitize   AddressSanitizer + UBSan build in build-sanitize/, then the fuzz
#                          targets' corpora and 20 s of fuzzing each (tools/fuzz.sh)
#   extra arguments go to ctest, e.g. ./test.sh -R DynString
# JOBS limits the build's and the tests' parallelism (default: the processor count).
# With CI set, warnings are errors and a GL test without a display fails.
set -eu
cd "$(dirname "$0")"
top=$(pwd)
jobs="${JOBS:-$(nproc)}"

builddir=build
cmake_flags=()
fuzz=""
if [ "${1:-}" = "--sanitize" ]; then
  shift
  builddir=build-sanitize
  # A run narrowed to some tests does not fuzz.
  [ $# -eq 0 ] && fuzz=1
  cmake_flags+=(-DVT_SANITIZE=ON -DVT_BUILD_BENCH=OFF)
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:exitcode=99"
  export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=98"
fi
if [ -n "${CI:-}" ]; then
  cmake_flags+=(-DVT_WERROR=ON)
fi

./tools/install-deps.sh

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f "$builddir/CMakeCache.txt" ]; then
  cmake -S . -B "$builddir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${cmake_flags[@]}"
elif [ ${#cmake_flags[@]} -gt 0 ]; then
  cmake -S . -B "$builddir" "${cmake_flags[@]}" >/dev/null
fi
cmake --build "$builddir" -j "$jobs"

# One X server for the whole run, unless a working display is already given.
# Without one the GL and whole-program tests cannot run, so the run stops here.
xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; return 0; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  . ./tools/xvfb.sh
  if ! xvfb_start 800x480 90 140; then
    echo "test.sh: cannot start Xvfb on a free display between :90 and :140" >&2
    echo "test.sh: the GL and whole-program tests need one; is xvfb installed, are /tmp/.X11-unix and /tmp writable?" >&2
    exit 1
  fi
elif ! xdpyinfo >/dev/null 2>&1; then
  echo "test.sh: the display DISPLAY=$DISPLAY does not answer; unset DISPLAY to run on an own Xvfb" >&2
  exit 1
fi
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export LIBGL_ALWAYS_SOFTWARE=1
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1

# Whole-program runs that needed their one more try write a line here.
export VT_ONE_MORE_TRY_NOTES="$top/$builddir/one-more-try.txt"
rm -f "$VT_ONE_MORE_TRY_NOTES"

rc=0
ctest --test-dir "$builddir" --output-on-failure -j "$jobs" "$@" || rc=$?
if [ -s "$VT_ONE_MORE_TRY_NOTES" ]; then
  echo "test.sh: one more try was used:"
  sed 's/^/  /' "$VT_ONE_MORE_TRY_NOTES"
fi
if [ -n "$fuzz" ]; then
  ./tools/fuzz.sh || rc=1
fi
exit $rc
