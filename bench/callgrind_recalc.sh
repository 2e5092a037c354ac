#!/usr/bin/env bash
# Instructions per call of one function, counted by callgrind: a figure that
# stays the same on a busy machine, where times do not. Each benchmark named
# (an exact name, e.g. BM_RecalcSample/Couple) runs under callgrind counting
# only inside the function; the figure is those instructions over its calls.
#   bench/callgrind_recalc.sh RecalcOnce build/rel/bin/recalc_bench BM_RecalcSample/Couple ...
#   bench/callgrind_recalc.sh CDocProjection::Recalc build/rel/bin/solve_bench BM_SolveSampleCouple/1
# RecalcOnce is recalc_bench's timed recalculation (the one before the timing
# left out); CDocProjection::Recalc counts every recalculation of a search.
set -euo pipefail
function=$1
bench=$2
shift 2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for name in "$@"; do
    valgrind --tool=callgrind --callgrind-out-file="$out/callgrind" "--toggle-collect=*$function(*" \
        "$bench" "--benchmark_filter=^$name\$" --benchmark_min_time=0 >/dev/null 2>&1
    # The callers of the function are listed above its line, each with its
    # calls as "(<n>x)".
    callgrind_annotate --tree=caller --inclusive=yes "$out/callgrind" | awk -v name="$name" -v wanted="$function(" '
        /^$/ { calls = 0; next }
        / < / { if (match($0, /\(([0-9]+)x\)/)) calls += substr($0, RSTART + 1, RLENGTH - 3); next }
        / \* / && index($0, wanted) {
            gsub(",", "", $1)
            if (!done) printf "%s: %d calls, %.0f instructions each\n", name, calls, $1 / calls
            done = 1
        }'
done
