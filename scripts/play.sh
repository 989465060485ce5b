#!/usr/bin/env bash
# Builds the game and runs it: in a window when there is a display, otherwise
# headless with the given arguments (or a short demo script).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRISVANE_TESTS=OFF -DBRISVANE_BENCH=OFF >/dev/null
cmake --build build/release --target brisvane
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${1:-}" != "--headless" ]; then
  exec build/release/brisvane "$@"
fi
if [ $# -eq 0 ]; then
  exec build/release/brisvane --headless --storage build/tour-storage --script scripts/tour.script
fi
exec build/release/brisvane "$@"
