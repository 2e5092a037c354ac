#!/usr/bin/env bash
# Sets up, checks the layout, builds with AddressSanitizer and UndefinedBehaviorSanitizer
# (benchmarks included), and runs every test and each benchmark once.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/check_format.sh"

build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DMOX_SANITIZE=ON -DMOX_WERROR=ON -DMOX_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" "$@"
