#!/usr/bin/env bash
# The program's window inside the work area, read from the X server: on each screen and
# scale below, in an Xvfb of its own with openbox keeping a 40-pixel panel free, the window
# manager's frame around the window lies inside the work area; at its own place (157, 99)
# where it fits, moved up only as far as needed where it does not, and where it scrolls as
# high as the work area.
# Usage: work_area.sh PATH/TO/orvik-config
set -euo pipefail
program=$1
here=$(dirname "$(realpath "$0")")
# shellcheck source=xsession.sh
source "$here/xsession.sh"
runtime=$(mktemp -d)  # so that Qt has nothing else to say
# shellcheck disable=SC2317  # run by the EXIT trap
cleanup() {
    [ -z "${PROGRAM_PID:-}" ] || kill "$PROGRAM_PID" 2>/dev/null || true
    stop_xvfb
    rm -rf "$runtime"
}
trap cleanup EXIT
chmod 700 "$runtime"

# The window's frame and the work area, in device pixels, as "LEFT TOP RIGHT BOTTOM"
# (right and bottom just outside).
frame_of() {
    local x y width height left right top bottom
    read -r x y width height < <(xwininfo -id "$1" | awk '
        /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }')
    IFS=', ' read -r left right top bottom < <(xprop -id "$1" -notype _NET_FRAME_EXTENTS |
        sed -n 's/.* = //p')
    echo "$((x - left)) $((y - top)) $((x + width + right)) $((y + height + bottom))"
}
work_area() {
    local left top width height
    IFS=', ' read -r left top width height < <(xprop -root -notype _NET_WORKAREA | sed -n 's/.* = //p')
    echo "$left $top $((left + width)) $((top + height))"
}
# shellcheck disable=SC2317  # run through wait_until
framed() {
    xprop -id "$1" -notype _NET_FRAME_EXTENTS 2>/dev/null | grep -q ' = '
}
# shellcheck disable=SC2317  # run through wait_until
inside() {
    local l t r b wl wt wr wb
    read -r l t r b <<<"$(frame_of "$1")"
    read -r wl wt wr wb <<<"$(work_area)"
    ((l >= wl && t >= wt && r <= wr && b <= wb))
}

# scaled LOGICAL SCALE: the device pixel a logical one lands on, as "LOW HIGH" to allow for
# rounding.
scaled() {
    awk -v p="$1" -v s="$2" 'BEGIN { v = p * s; print int(v) - 1, int(v) + 2 }'
}
# verdict VALUE: "yes" for an arithmetic condition's 1, "no" for its 0.
verdict() {
    if [ "$1" -ne 0 ]; then echo yes; else echo no; fi
}
# shellcheck disable=SC2317  # run through wait_until
find_window() {
    WINDOW=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n1)
    [ -n "$WINDOW" ]
}

# check SCREEN SCALE EXPECTED: EXPECTED is own-place, moved or scrolls.
check() {
    local screen=$1 scale=$2 expected=$3 what="$1 at $2" l t r b wl wt wr wb low high
    local slack  # the two logical pixels kept to spare at a scale, and one for rounding
    read -r _ slack <<<"$(scaled 3 "$scale")"
    start_xvfb "$screen"
    start_window_manager 40
    env XDG_RUNTIME_DIR="$runtime" QT_SCALE_FACTOR="$scale" "$program" &
    PROGRAM_PID=$!
    wait_until "the window" 30 find_window
    wait_until "the window manager's frame" 10 framed "$WINDOW"
    # Fitted again once the frame is known: in the work area then, or never.
    expect_same "$what: inside the work area" yes \
        "$(if wait_until "the frame inside the work area" 10 inside "$WINDOW"; then echo yes; else echo no; fi)"
    read -r l t r b <<<"$(frame_of "$WINDOW")"
    read -r wl wt wr wb <<<"$(work_area)"
    echo "     frame $l,$t to $r,$b; work area $wl,$wt to $wr,$wb"
    case $expected in
        own-place)
            expect_same "$what: at its own place" "157 99" "$l $t" ;;
        moved)
            read -r low high <<<"$(scaled 157 "$scale")"
            expect_same "$what: as far left as its own place" yes \
                "$(verdict $((l >= low && l <= high)))"
            read -r low _ <<<"$(scaled 99 "$scale")"
            expect_same "$what: moved up to the panel" yes "$(verdict $((t < low && wb - b <= slack)))" ;;
        scrolls)
            expect_same "$what: as high as the work area" yes \
                "$(verdict $((t - wt <= slack && wb - b <= slack)))" ;;
    esac
    kill "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null || true
    PROGRAM_PID=""
    stop_xvfb
}

check 1280x1024 1 own-place
check 1366x768 1.25 moved
check 1920x1080 1.75 moved
check 1920x1080 2 scrolls
# Scales where Qt's rounded logical pixels put an edge a device pixel out, but for the
# pixels kept to spare.
check 1366x768 1.1 moved
check 1366x768 1.75 scrolls
echo "$PASSES passed, $FAILURES failed"
exit $((FAILURES > 0))
