#!/usr/bin/env bash
# Builds the game and its tools (bvpack, bvlevel), then runs the game: in a
# window when there is a display, otherwise headless with the given arguments
# (or a short tour whose screenshots land in build/).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRISVANE_TESTS=OFF -DBRISVANE_BENCH=OFF >/dev/null
cmake --build build/release --target brisvane bvpack bvlevel
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${1:-}" != "--headless" ]; then
  exec build/release/brisvane "$@"
fi
if [ $# -eq 0 ]; then
  build/release/brisvane --headless --storage build/tour-storage --script scripts/tour.script
  echo "The tour's screenshots are in build/:"
  for shot in $(sed -n 's/^shot //p' scripts/tour.script); do
    echo "  $shot"
  done
  exit 0
fi
exec build/release/brisvane "$@"
