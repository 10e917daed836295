#!/usr/bin/env bash
# Instructions from the exec to the first complete frame (the probe ends right there, so no
# teardown is counted), real window against the empty and the one-label window, under
# callgrind, on Xvfb and on the offscreen platform. Counts are repeatable, so these ratios
# are the ones to trust on a busy machine. Usage: bench/startup_callgrind.sh [BUILD_DIR]
set -euo pipefail
build=$(realpath "${1:-build/release}")
here=$(dirname "$(realpath "$0")")
# shellcheck source=../tests/e2e/xsession.sh
source "$here/../tests/e2e/xsession.sh"
trap 'stop_xvfb' EXIT
start_xvfb
start_idle_client

# count PLATFORM PROGRAM; the exec time is set, so the probe does not re-exec. Only the
# probe's own count: without a session bus, D-Bus forks a helper that reports too.
count() {
    QT_QPA_PLATFORM=$1 ORVIK_PROBE_EXEC_NS=0 valgrind --tool=callgrind \
        --callgrind-out-file=/dev/null "$build/bench/startup_$2" 2>&1 >/dev/null |
        awk -F'==' 'pid == "" && /^==[0-9]+==/ { pid = $2 }
                    $2 == pid && /Collected :/ { n = $3; sub(/.*: */, "", n); print n }'
}
for platform in xcb offscreen; do
    form=$(count "$platform" form)
    empty=$(count "$platform" empty)
    label=$(count "$platform" label)
    printf '%-9s instructions to first frame: window %.1f M, empty %.1f M, label %.1f M; window / empty %.3f, window / label %.3f\n' \
        "$platform" "$(awk "BEGIN { print $form / 1e6 }")" "$(awk "BEGIN { print $empty / 1e6 }")" \
        "$(awk "BEGIN { print $label / 1e6 }")" "$(awk "BEGIN { print $form / $empty }")" \
        "$(awk "BEGIN { print $form / $label }")"
done
