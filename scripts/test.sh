#!/usr/bin/env bash
# Builds everything and runs every test: the unit and game tests under CTest,
# the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer,
# then each fuzz target for a short while. JOBS sets the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# The committed art is what the art scripts make (they run again in a scratch copy).
python3 tools/art/build.py --check
# Includes and imports point only downwards (the layers of the design).
python3 tools/check_layers.py
# The C++ is laid out as .clang-format has it.
find . \( -path ./build -o -path ./.git \) -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run --Werror
jobs=${JOBS:-$(nproc)}
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test -j "$jobs"
(cd build/test && ctest --output-on-failure -j "$jobs" --timeout 300)

# Fontconfig's own leaks are suppressed, nothing else; undefined behaviour
# and leaks fail the run.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"

# The tests again under the sanitizers, built with clang (much the quicker).
CC=clang CXX=clang++ cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBRISVANE_SANITIZE=ON -DBRISVANE_TESTS=ON -DBRISVANE_BENCH=OFF >/dev/null
cmake --build build/asan -j "$jobs"
(cd build/asan && ctest --output-on-failure -j "$jobs" --timeout 300)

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
  "$f" -max_total_time="${FUZZ_SECONDS:-20}" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$work.found-" "$work" >"$work.log" 2>&1 ||
    { tail -50 "$work.log"; ls "$work".found-* 2>/dev/null; exit 1; }
  tail -1 "$work.log"
  rm -rf "$work" "$work.log"
done
echo "fuzzing done"
