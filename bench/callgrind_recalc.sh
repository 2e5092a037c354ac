#!/usr/bin/env bash
# Instructions per recalculation, counted by callgrind: a figure that stays
# the same on a busy machine, where times do not. Each benchmark named (an
# exact name of recalc_bench or solve_bench, e.g. BM_RecalcSample/Couple or
# BM_RecalcFamilyGrowth/added:16) runs under callgrind counting only inside
# CMoxDoc::Recalc; the figure is those instructions over its calls.
#   bench/callgrind_recalc.sh build/rel/bin/recalc_bench BM_RecalcSample/Couple ...
set -euo pipefail
bench=$1
shift
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for name in "$@"; do
    valgrind --tool=callgrind --callgrind-out-file="$out/callgrind" "--toggle-collect=CMoxDoc::Recalc(*" \
        "$bench" "--benchmark_filter=^$name\$" --benchmark_min_time=0 >/dev/null 2>&1
    # The callers of CMoxDoc::Recalc are listed above its line, each with its
    # calls as "(<n>x)".
    callgrind_annotate --tree=caller --inclusive=yes "$out/callgrind" | awk -v name="$name" '
        /^$/ { calls = 0; next }
        / < / { if (match($0, /\(([0-9]+)x\)/)) calls += substr($0, RSTART + 1, RLENGTH - 3); next }
        /\* .*CMoxDoc::Recalc\(CPlanView/ {
            gsub(",", "", $1)
            if (!done) printf "%s: %d recalculations, %.0f instructions each\n", name, calls, $1 / calls
            done = 1
        }'
done
