#!/usr/bin/env bash
# Start-up time and peak memory of the real window against an empty one of the same size:
# both programs alternately, after a warm-up, under Xvfb and on the offscreen platform.
# Prints medians and ratios. Usage: bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=$(realpath "${1:-build/release}")
runs=${2:-20}
here=$(dirname "$(realpath "$0")")
# shellcheck source=../tests/e2e/xsession.sh
source "$here/../tests/e2e/xsession.sh"
trap stop_xvfb EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# run_once PROGRAM: prints "milliseconds peak_rss_kib"
run_once() {
    local start end rss
    start=$(date +%s%N)
    rss=$("$1" 2>/dev/null | sed -n 's/^peak_rss_kib //p')
    end=$(date +%s%N)
    echo "$(( (end - start) / 1000 )) $rss" | awk '{ printf "%.2f %d\n", $1 / 1000, $2 }'
}

measure() {  # measure PLATFORM
    local dir
    dir=$(mktemp -d)
    for _ in 1 2 3; do run_once "$build/bench/startup_form" >/dev/null; run_once "$build/bench/startup_empty" >/dev/null; done
    for _ in $(seq "$runs"); do
        run_once "$build/bench/startup_form" >>"$dir/form"
        run_once "$build/bench/startup_empty" >>"$dir/empty"
    done
    local form_ms empty_ms form_rss empty_rss
    form_ms=$(cut -d' ' -f1 "$dir/form" | median)
    empty_ms=$(cut -d' ' -f1 "$dir/empty" | median)
    form_rss=$(cut -d' ' -f2 "$dir/form" | median)
    empty_rss=$(cut -d' ' -f2 "$dir/empty" | median)
    printf '%-10s first frame: window %7.2f ms, empty %7.2f ms, ratio %.3f | peak RSS: window %d KiB, empty %d KiB, ratio %.3f  (medians of %d)\n' \
        "$1" "$form_ms" "$empty_ms" "$(awk "BEGIN { print $form_ms / $empty_ms }")" \
        "$form_rss" "$empty_rss" "$(awk "BEGIN { print $form_rss / $empty_rss }")" "$runs"
    rm -rf "$dir"
}

start_xvfb
QT_QPA_PLATFORM=xcb measure xcb
QT_QPA_PLATFORM=offscreen measure offscreen
