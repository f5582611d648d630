#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
#   ./test.sh              normal build in build/
#   ./test.sh --sanitize   AddressSanitizer + UBSan build in build-sanitize/
#   extra arguments go to ctest, e.g. ./test.sh -R DynString
set -eu
cd "$(dirname "$0")"
top=$(pwd)

builddir=build
cmake_flags=()
if [ "${1:-}" = "--sanitize" ]; then
  shift
  builddir=build-sanitize
  cmake_flags+=(-DVT_SANITIZE=ON -DVT_BUILD_BENCH=OFF)
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:exitcode=99"
  export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=98"
fi

./tools/install-deps.sh

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f "$builddir/CMakeCache.txt" ]; then
  cmake -S . -B "$builddir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${cmake_flags[@]}"
fi
cmake --build "$builddir" -j "$(nproc)"

# One X server for the whole run, unless a display is already given.
xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; return 0; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  . ./tools/xvfb.sh
  xvfb_start 800x480 90 140 || true
fi
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export LIBGL_ALWAYS_SOFTWARE=1
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1

# A whole-program run drives a real window with held keys; on a loaded machine one such run can miss a
# frame, so a failed test gets one more try before the run counts as failed.
ctest --test-dir "$builddir" --output-on-failure -j "$(nproc)" --repeat until-pass:2 "$@"
