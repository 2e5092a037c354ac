#!/usr/bin/env bash
# Fails when a C++ file of the tree is not laid out as .clang-format says.
# Every file is checked, not only changed ones: the tree is kept formatted
# as a whole, so a clean tree stays clean and a stray file is named at once.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
if ! printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 50 clang-format --dry-run --Werror 2>/tmp/mox-format.$$; then
    grep -o '^[^:]*\.\(cpp\|h\):' /tmp/mox-format.$$ | sort -u | sed 's/:$/: not formatted (clang-format -i)/' >&2
    rm -f /tmp/mox-format.$$
    exit 1
fi
rm -f /tmp/mox-format.$$
