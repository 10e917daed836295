#!/usr/bin/env bash
# Start-up of the real window against two baselines, an empty window of the same size and
# one with a single label, under Xvfb: exec → window mapped, exec → first frame complete
# on the screen, and peak resident memory at that point (see startup_probe.cpp). The three
# programs run interleaved, in a rotating order, after 3 warm-up rounds; the figures are
# the medians of the per-round ratios. With an idle X client kept connected, so that the
# server never resets between runs.
# Usage: bench/startup.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
build=$(realpath "${1:-build/release}")
rounds=${2:-21}
here=$(dirname "$(realpath "$0")")
# shellcheck source=../tests/e2e/xsession.sh
source "$here/../tests/e2e/xsession.sh"
dir=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$dir"' EXIT
start_xvfb
start_idle_client

programs=(form empty label)
run() {  # run NAME ROUND: appends "round mapped complete rss" to $dir/NAME
    "$build/bench/startup_$1" 2>/dev/null | awk -v round="$2" '
        { v[$1] = $2 } END { print round, v["mapped_us"], v["complete_us"], v["peak_rss_kib"] }' \
        >>"$dir/$1"
}
for round in $(seq -3 "$rounds"); do
    for i in 0 1 2; do
        run "${programs[$(( (round + 3 + i) % 3 ))]}" "$round"
    done
done

# The medians of the per-round ratios of form to each baseline, warm-up rounds left out.
for baseline in empty label; do
    join "$dir/form" "$dir/$baseline" | awk -v baseline="$baseline" '
        $1 > 0 { n++; m[n] = $2 / $5; c[n] = $3 / $6; r[n] = $4 / $7
                 fm[n] = $2; fc[n] = $3; bm[n] = $5; bc[n] = $6 }
        function median(a,   i, j, t) {
            for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) {
                t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
            return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
        }
        END {
            printf "window / %-5s  mapped %.3f  first frame complete %.3f  peak RSS %.3f", \
                baseline, median(m), median(c), median(r)
            printf "   (medians: window %.1f / %.1f ms, %s %.1f / %.1f ms; %d rounds)\n", \
                median(fm) / 1000, median(fc) / 1000, baseline, median(bm) / 1000, \
                median(bc) / 1000, n
        }'
done
