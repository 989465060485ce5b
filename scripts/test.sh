#!/usr/bin/env bash
# Builds everything and runs every test: the unit and game tests under CTest,
# then each fuzz target for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# The committed art is what the art scripts make (they run again in a scratch copy).
python3 tools/art/build.py --check
jobs=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test -j "$jobs"
(cd build/test && ctest --output-on-failure -j "$jobs" --timeout 300)

# Fuzz targets: built with clang, run briefly from their seed corpora.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBRISVANE_FUZZ=ON -DBRISVANE_TESTS=ON -DBRISVANE_BENCH=OFF >/dev/null
cmake --build build/fuzz -j "$jobs" --target all
for f in build/fuzz/tests/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  seeds="tests/fuzz/corpus/${name#fuzz_}"
  work=$(mktemp -d)
  [ -d "$seeds" ] && cp -r "$seeds"/. "$work"/
  echo "fuzzing $name"
  "$f" -max_total_time="${FUZZ_SECONDS:-20}" -timeout=10 -rss_limit_mb=2048 "$work" >"$work.log" 2>&1 ||
    { tail -50 "$work.log"; exit 1; }
  tail -1 "$work.log"
  rm -rf "$work" "$work.log"
done
echo "fuzzing done"
