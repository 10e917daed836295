#!/usr/bin/env bash
# Instructions executed from process start to the first painted frame, real window against
# an empty one, on the offscreen platform under callgrind. Counts are repeatable, so this
# ratio is the one to trust on a busy machine. Usage: bench/startup_callgrind.sh [BUILD_DIR]
set -euo pipefail
build=$(realpath "${1:-build/release}")

count() {
    QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file=/dev/null \
        "$1" 2>&1 >/dev/null | sed -n 's/.*Collected : *\([0-9]*\).*/\1/p'
}
form=$(count "$build/bench/startup_form")
empty=$(count "$build/bench/startup_empty")
printf 'instructions to first frame: window %d, empty %d, ratio %.3f\n' \
    "$form" "$empty" "$(awk "BEGIN { print $form / $empty }")"
