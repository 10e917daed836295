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
begin_session
program_with_own_error_output "$program"

# close_from_outside WHAT: starts the program, destroys its window and expects it to end.
close_from_outside() {
    start_program "$WORK/program" XDG_RUNTIME_DIR="$WORK/runtime"
    xdotool windowclose "$WINDOW_ID"
    program_ends 10 || PROGRAM_STATUS="still running"
    stop_program
    cat "$WORK/errors"
    expect_same "$1: the program's end" 0 "$PROGRAM_STATUS"
    expect_same "$1: lines on its error output" 0 "$(grep -c . "$WORK/errors" || true)"
}

start_xvfb
close_from_outside "no window manager"
start_window_manager
close_from_outside "under openbox"
echo "$PASSES passed, $FAILURES failed"
exit $((FAILURES > 0))
