#!/usr/bin/env bash
# The first "o.k." of a process against the later ones: the probe presses "o.k." 6 times
# from the input state, in each of RUNS processes under Xvfb. Prints the median of the
# first presses, the median of the later ones and the median of the per-process ratios.
# Usage: bench/first_press.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=$(realpath "${1:-build/release}")
runs=${2:-11}
here=$(dirname "$(realpath "$0")")
# shellcheck source=../tests/e2e/xsession.sh
source "$here/../tests/e2e/xsession.sh"
trap 'stop_xvfb' EXIT
start_xvfb
start_idle_client
for _ in $(seq "$runs"); do
    ORVIK_PROBE_PRESSES=6 "$build/bench/startup_form" 2>/dev/null |
        awk '/^press_us/ { p[++n] = $2 } END {
            for (i = 3; i <= n; i++) for (j = i; j > 2 && p[j - 1] > p[j]; j--) {
                t = p[j]; p[j] = p[j - 1]; p[j - 1] = t }
            m = n - 1  # the later presses are p[2] to p[n], now sorted
            later = (m % 2) ? p[1 + (m + 1) / 2] : (p[1 + m / 2] + p[2 + m / 2]) / 2
            print p[1], later, p[1] / later }'
done | awk '{ f[NR] = $1; l[NR] = $2; r[NR] = $3 }
    function median(a, n,   i, j, t) {
        for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) {
            t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
        return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    END { printf "first o.k. %.2f ms, later %.2f ms, first / later %.2f  (medians of %d processes)\n",
          median(f, NR) / 1000, median(l, NR) / 1000, median(r, NR), NR }'
