#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from the layout .clang-format sets,
# and names each such file (fix with `clang-format -i <file>`).
set -euo pipefail
cd "$(dirname "$0")/.."

# The tracked files in a clone; every file below the root in a copy without git.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
    mapfile -t files < <(find . -path ./build -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print)
fi

# One warning per misplaced line, each starting with the file's name.
if ! report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
    echo "These files differ from .clang-format:" >&2
    grep -oE '^[^:]+:[0-9]+:[0-9]+: (warning|error)' <<<"$report" | cut -d: -f1 | sort -u | sed 's/^/  /' >&2
    exit 1
fi
