#!/usr/bin/env bash
# Sets up, builds the program and what it reads beside it (data files,
# pictures, help pages, the libraries it opens), and starts it; the tests and
# benchmarks are scripts/test.sh's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target mox_runtime

exec "$build/bin/mox" "$@"
