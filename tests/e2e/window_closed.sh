#!/usr/bin/env bash
# When another program destroys the program's window (xdotool windowclose, as a window
# manager's "destroy" does), the program ends as when the window is closed: status 0, and
# nothing on its error output. Once without and once under a window manager, which has put
# the window into a frame of its own.
# Usage: window_closed.sh PATH/TO/orvik-config
set -euo pipefail
program=$1
here=$(dirname "$(realpath "$0")")
# shellcheck source=xsession.sh
source "$here/xsession.sh"
work=$(mktemp -d)
# shellcheck disable=SC2317  # run by the EXIT trap
cleanup() {
    [ -z "${PROGRAM_PID:-}" ] || kill "$PROGRAM_PID" 2>/dev/null || true
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/runtime"  # so that Qt has nothing else to say
# The program with its error output in a file of its own (the helpers keep theirs).
printf '#!/bin/sh\nexec "%s" 2>"%s"\n' "$program" "$work/errors" >"$work/program"
chmod +x "$work/program"

# close_from_outside WHAT: starts the program, destroys its window and expects it to end.
close_from_outside() {
    start_program "$work/program" XDG_RUNTIME_DIR="$work/runtime"
    xdotool windowclose "$WINDOW_ID"
    local status=0
    if timeout 10 tail --pid="$PROGRAM_PID" -f /dev/null; then
        wait "$PROGRAM_PID" || status=$?
    else
        status="still running"
    fi
    PROGRAM_PID=""
    cat "$work/errors"
    expect_same "$1: the program's end" 0 "$status"
    expect_same "$1: lines on its error output" 0 "$(grep -c . "$work/errors" || true)"
}

start_xvfb
close_from_outside "no window manager"
start_window_manager
close_from_outside "under openbox"
echo "$PASSES passed, $FAILURES failed"
exit $((FAILURES > 0))
