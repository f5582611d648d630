#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game.
set -eu
cd "$(dirname "$0")"
./tools/install-deps.sh
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
[ -f build/CMakeCache.txt ] || cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target mo_tarvu
exec build/game/mo_tarvu "$@"
