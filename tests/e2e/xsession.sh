# shellcheck shell=bash
# Helpers for driving orvik-config in a real X server (Xvfb) with xdotool; sourced by the
# end-to-end tests, the package check, the screenshot script and the benchmarks. Being
# sourced, it sets no shell options: its callers run under `set -euo pipefail`, and every
# function here holds under them.
#
# Places on the window are twips from its client area's top-left corner, as the window's
# layout is. They come from the layout.json the build writes: ORVIK_LAYOUT names it (the
# tests set it), else the dev build's is read.
#
# The test scripts begin with begin_session, which gives them a temporary folder of their
# own (WORK) and ends, on exit, whatever they started here: the program, the helpers
# started with start_helper, the X server.
XSESSION_DIR=$(dirname "$(realpath "${BASH_SOURCE[0]}")")

# begin_session: WORK, a temporary folder of this test's own, and the EXIT trap that ends
# the session (end_session). A script with more to end defines on_session_end, which
# runs first.
WORK=""
HELPER_PIDS=()
begin_session() {
    WORK=$(mktemp -d)
    trap end_session EXIT
    # A command that ends the script under `set -e` says which it was, also inside a function
    # (errtrace: without it a command failing in one ends the script without a word).
    set -o errtrace
    trap 'echo "the test stopped at line $LINENO: $BASH_COMMAND" >&2' ERR
}
# shellcheck disable=SC2317  # run by the EXIT trap
end_session() {
    if declare -F on_session_end >/dev/null; then on_session_end || true; fi
    stop_program
    end_processes "${HELPER_PIDS[@]}"
    HELPER_PIDS=()
    stop_xvfb
    [ -z "$WORK" ] || rm -rf "$WORK"
    WORK=""
}

# end_processes PID...: ends these children of the script: asked to end, then, those still
# there after 10 s, killed; waited for.
end_processes() {
    [ $# -gt 0 ] || return 0
    kill "$@" 2>/dev/null || true
    local pid deadline=$((SECONDS + 10))
    for pid in "$@"; do
        while kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.05; done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}

# start_helper COMMAND...: runs COMMAND in the background, its output discarded, to be ended
# with the session.
start_helper() {
    "$@" >/dev/null 2>&1 &
    HELPER_PIDS+=($!)
}

# expect_same WHAT EXPECTED ACTUAL: one check of a test, counted in PASSES and FAILURES.
PASSES=0
FAILURES=0
expect_same() {
    if [ "$2" = "$3" ]; then
        echo "ok   $1: $3"
        PASSES=$((PASSES + 1))
    else
        echo "FAIL $1: expected '$2', got '$3'"
        FAILURES=$((FAILURES + 1))
    fi
}

# wait_until WHAT SECONDS COMMAND...: runs COMMAND until it succeeds; after SECONDS, says
# what it waited for and fails.
wait_until() {
    local what=$1 deadline=$((SECONDS + $2))
    shift 2
    until "$@"; do
        if ((SECONDS >= deadline)); then
            echo "waited in vain for $what" >&2
            return 1
        fi
        sleep 0.05
    done
}

# load_layout: reads the places and colours (see layout_places.py) once.
# shellcheck disable=SC2034  # BEHIND is for the scripts that source this
declare -A PLACE=() BACKGROUND=() BEHIND=() FREE=()
LAYOUT_FILE=""
load_layout() {
    local file=${ORVIK_LAYOUT:-$XSESSION_DIR/../../build/dev/layout.json} places
    [ -f "$file" ] || { echo "no layout at $file: build first, or set ORVIK_LAYOUT" >&2; return 1; }
    places=$(python3 "$XSESSION_DIR/layout_places.py" "$file") || return 1
    eval "$places"
    LAYOUT_FILE=$file
}
require_layout() {
    [ -n "$LAYOUT_FILE" ] || load_layout
}

# The places the tests use, in twips, as "LEFT TOP": a control's centre; the point of a
# frame farthest from its controls; a point just inside a control's top-right corner,
# clear of its text.
centre_of() {
    local left top width height
    read -r left top width height <<<"${PLACE[$1]:?no control $1 in $LAYOUT_FILE}"
    echo "$((left + width / 2)) $((top + height / 2))"
}
free_point_of() {
    echo "${FREE[$1]:?no frame $1 in $LAYOUT_FILE}"
}
corner_of() {
    local left top width height
    read -r left top width height <<<"${PLACE[$1]:?no control $1 in $LAYOUT_FILE}"
    echo "$((left + width - 10 * TWIPS_PER_PIXEL)) $((top + 2 * TWIPS_PER_PIXEL))"
}

# start_xvfb [WIDTHxHEIGHT]: starts Xvfb with a screen of that size (1024x768 unless told)
# on a free display and exports DISPLAY. It does not reset when its last client leaves: a
# client connecting meanwhile (a window manager after a probe with xprop) would be refused.
# shellcheck disable=SC2120  # the size is optional
start_xvfb() {
    local fd_file display size=${1:-1024x768}
    fd_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fd_file" >/dev/null 2>&1 &
    XVFB_PID=$!
    wait_until "Xvfb to name its display" 30 test -s "$fd_file" || { rm -f "$fd_file"; return 1; }
    display=$(head -n1 "$fd_file")
    rm -f "$fd_file"
    export DISPLAY=":$display"
}

# Keeps an idle client connected (IDLE_PID), as the benchmarks do; Xvfb no longer resets
# when the last program in a series of runs disconnects (see start_xvfb).
start_idle_client() {
    xprop -root -spy >/dev/null 2>&1 &
    IDLE_PID=$!
}

# start_window_manager [PANEL]: starts openbox (WM_PID) on the display, keeping PANEL
# pixels at the bottom of the screen free as a panel does (none unless told), and waits
# until it has announced the work area that leaves. A new window takes the focus, unless
# WM_FOCUS_NEW is "no". Its log and session files go into a folder of its own (WM_CACHE),
# not into HOME.
# shellcheck disable=SC2120  # the panel is optional
start_window_manager() {
    WM_CACHE=$(mktemp -d)
    WM_CONFIG=$(mktemp --suffix=.xml)
    cat >"$WM_CONFIG" <<CONFIG
<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>0</top><bottom>${1:-0}</bottom><left>0</left><right>0</right></margins>
  <focus><focusNew>${WM_FOCUS_NEW:-yes}</focusNew></focus>
</openbox_config>
CONFIG
    XDG_CACHE_HOME=$WM_CACHE openbox --config-file "$WM_CONFIG" >"$WM_CONFIG.log" 2>&1 &
    WM_PID=$!
    wait_until "the window manager's work area" 30 has_work_area || {
        kill -0 "$WM_PID" 2>/dev/null || echo "openbox has ended" >&2
        cat "$WM_CONFIG.log" >&2
        return 1
    }
}
has_work_area() {
    xprop -root _NET_WORKAREA 2>/dev/null | grep -q ','
}

stop_xvfb() {
    if [ -n "${WM_PID:-}" ]; then
        kill "$WM_PID" 2>/dev/null || true
        wait "$WM_PID" 2>/dev/null || true
    fi
    [ -z "${WM_CONFIG:-}" ] || rm -f "$WM_CONFIG" "$WM_CONFIG.log"
    [ -z "${WM_CACHE:-}" ] || rm -rf "$WM_CACHE"
    WM_PID="" WM_CONFIG="" WM_CACHE=""
    [ -z "${IDLE_PID:-}" ] || kill "$IDLE_PID" 2>/dev/null || true
    IDLE_PID=""
    if [ -n "${XVFB_PID:-}" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    XVFB_PID=""
}

# start_accessibility_bus: the AT-SPI bus of this D-Bus session, which Qt and Chromium look
# for once, when they start; it waits until the bus has its name.
accessibility_bus_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
start_accessibility_bus() {
    start_helper /usr/libexec/at-spi-bus-launcher --launch-immediately
    wait_until "the AT-SPI bus" 30 accessibility_bus_up
}

# start_program BINARY [ENV=VALUE...]: starts the program and waits for its window and its
# first frame; sets PROGRAM_PID, WINDOW_ID, WINDOW_X, WINDOW_Y, WINDOW_WIDTH, WINDOW_HEIGHT.
# It waits WINDOW_WAIT seconds (60 unless set): the window is there in a second or two, but
# the first program in a fresh Wine prefix also starts Wine's own processes, and in one CI
# run that took longer than the 10 s this used to allow. A start slower than 5 s is
# reported, so that slowness shows. A BINARY that takes over a program started otherwise
# (by an installer's finish page) sets WINDOWS_BEFORE, the windows that are not the
# program's, to the empty list: its window may be there already.
start_program() {
    local binary=$1 before
    shift
    require_layout || return 1
    # Only a window that was not there before is this program's: under Wine, the window of
    # a program just ended can still be listed while the next one starts.
    before=${WINDOWS_BEFORE-$(program_windows)}
    env "$@" "$binary" &
    PROGRAM_PID=$!
    WINDOW_ID=""
    local started=$SECONDS wait=${WINDOW_WAIT:-60} geometry="" key value
    while :; do
        WINDOW_ID=$(comm -13 <(echo "$before") <(program_windows) | head -n1)
        # A window that has gone again by now was not the one either.
        if [ -n "$WINDOW_ID" ] &&
            geometry=$(xdotool getwindowgeometry --shell "$WINDOW_ID" 2>/dev/null); then
            break
        fi
        if ! kill -0 "$PROGRAM_PID" 2>/dev/null; then
            local status=0
            wait "$PROGRAM_PID" || status=$?
            echo "the program ended (exit status $status) before its window appeared" >&2
            return 1
        fi
        if ((SECONDS - started >= wait)); then
            echo "the window did not appear within $wait s; the program still runs" >&2
            show_what_runs >&2
            return 1
        fi
        sleep 0.05
    done
    ((SECONDS - started <= 5)) || echo "note: the window appeared only after $((SECONDS - started)) s" >&2
    while IFS='=' read -r key value; do
        case $key in
            X) WINDOW_X=$value ;;
            Y) WINDOW_Y=$value ;;
            WIDTH) WINDOW_WIDTH=$value ;;
            HEIGHT) WINDOW_HEIGHT=$value ;;
        esac
    done <<<"$geometry"
    # The header's background, where no control is, once the first frame is on the screen.
    wait_until "the window's first frame" 30 \
        shows_colour "${BACKGROUND[Frame1]}" "$(free_point_of Frame1)"
}

# program_with_own_error_output PROGRAM: writes $WORK/program, which runs PROGRAM with its
# error output in $WORK/errors (the helpers keep theirs), and makes $WORK/runtime, a private
# XDG_RUNTIME_DIR for it, so that Qt has nothing else to say there.
program_with_own_error_output() {
    mkdir -m 700 "$WORK/runtime"
    printf '#!/bin/sh\nexec "%s" 2>"%s"\n' "$1" "$WORK/errors" >"$WORK/program"
    chmod +x "$WORK/program"
}

# stop_program: ends the program if it runs, and waits for it.
stop_program() {
    [ -z "${PROGRAM_PID:-}" ] || end_processes "$PROGRAM_PID"
    PROGRAM_PID=""
}

# program_ends SECONDS: whether the program ends by itself within SECONDS; PROGRAM_STATUS is
# then its exit status. One that still runs is left running.
# shellcheck disable=SC2034  # PROGRAM_STATUS is for the scripts that source this
program_ends() {
    PROGRAM_STATUS=""
    timeout "$1" tail --pid="$PROGRAM_PID" -f /dev/null || return 1
    PROGRAM_STATUS=0
    wait "$PROGRAM_PID" || PROGRAM_STATUS=$?
    PROGRAM_PID=""
}

# The program's visible windows on the display, sorted.
program_windows() {
    xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | sort || true
}

# What a failed start leaves to go on: the named windows on the display, and the program's
# processes (its own and those it started).
show_what_runs() {
    echo "-- named windows on $DISPLAY:"
    xwininfo -root -tree 2>&1 | grep '"' | head -n 30 || true
    echo "-- the program's processes:"
    local pids
    pids=$(ps -e -o pid=,ppid= | awk -v root="$PROGRAM_PID" '
        { parent[$1] = $2 } END {
            for (pid in parent)
                for (p = pid; p > 1 && (p in parent); p = parent[p]) if (p == root) { print pid; break } }')
    [ -z "$pids" ] || ps -o pid,ppid,stat,etime,args -p "$(echo "$pids" | paste -sd,)" || true
}

# screen_colour "LEFT TOP": the colour on the screen at a point of the window, as "R,G,B".
screen_colour() {
    local left top
    read -r left top <<<"$1"
    import -window root -crop "1x1+$((WINDOW_X + left / TWIPS_PER_PIXEL))+$((WINDOW_Y + top / TWIPS_PER_PIXEL))" \
        -depth 8 rgb:- | od -An -tu1 | awk '{ print $1 "," $2 "," $3 }'
}
# shows_colour R,G,B "LEFT TOP": whether the screen shows that colour there.
shows_colour() {
    [ "$(screen_colour "$2")" = "$1" ]
}

# click_at LEFT TOP: a left click at a point of the window; click_on NAME: at a control's
# centre. The program takes the events in order, so nothing needs to wait here but the
# pointer's move. A move to where the pointer already is would wait in vain for it to
# move (xdotool gives up after about 15 s), so there is none.
click_at() {
    local x=$((WINDOW_X + $1 / TWIPS_PER_PIXEL)) y=$((WINDOW_Y + $2 / TWIPS_PER_PIXEL)) key value
    local pointer_x="" pointer_y=""
    while IFS='=' read -r key value; do
        case $key in
            X) pointer_x=$value ;;
            Y) pointer_y=$value ;;
        esac
    done <<<"$(xdotool getmouselocation --shell)"
    if [ "$pointer_x $pointer_y" != "$x $y" ]; then
        xdotool mousemove --sync "$x" "$y"
    fi
    xdotool click 1
}
click_on() {
    local left top
    read -r left top <<<"$(centre_of "$1")"
    click_at "$left" "$top"
}

# Whether step 2 and the message show; a hidden control shows the window's background.
step2_shown() {
    shows_colour "${BACKGROUND[Frame3]}" "$(free_point_of Frame3)"
}
message_shown() {
    shows_colour "${BACKGROUND[Label8]}" "$(corner_of Label8)"
}
input_state() {
    ! step2_shown && ! message_shown
}
answered() {
    step2_shown || message_shown
}

# replace_temperature TEXT: clicks into the field, which hides the message and steps 2 and
# 3, and replaces its text by TEXT.
replace_temperature() {
    click_on Text1
    wait_until "the click into the field to hide the message and steps 2 and 3" 30 input_state
    xdotool key --clearmodifiers ctrl+a BackSpace
    xdotool type --delay 20 -- "$1"
}
# press_ok: presses "o.k." and waits until the window shows the result or the message.
press_ok() {
    click_on Command1
    wait_until "the result or the message after \"o.k.\"" 30 answered
}
# type_temperature TEXT: the text typed into the field, then "o.k.".
type_temperature() {
    replace_temperature "$1"
    press_ok
}

# The text of Text3, copied through the clipboard as a user would. The clipboard is first
# given an empty text (xclip keeps it until the program takes the clipboard over, then
# ends), so that the copy shows as soon as it is there.
read_text3() {
    xclip -selection clipboard -i </dev/null >/dev/null 2>&1
    click_on Text3
    xdotool key --clearmodifiers ctrl+a ctrl+c
    local text="" deadline=$((SECONDS + 30))
    while [ -z "$text" ] && ((SECONDS < deadline)); do
        sleep 0.05
        text=$(timeout 10 xclip -selection clipboard -o 2>/dev/null) || true
    done
    echo "$text"
}

# screenshot FILE: the window as on screen.
screenshot() {
    import -window root -crop "${WINDOW_WIDTH}x${WINDOW_HEIGHT}+${WINDOW_X}+${WINDOW_Y}" +repage "$1"
}

# colour_at FILE "LEFT TOP": the colour at a point (twips from the client area) of a
# screenshot, as "R,G,B".
colour_at() {
    local left top x y
    read -r left top <<<"$2"
    x=$((left / TWIPS_PER_PIXEL))
    y=$((top / TWIPS_PER_PIXEL))
    convert "$1" -format "%[fx:int(255*p{$x,$y}.r)],%[fx:int(255*p{$x,$y}.g)],%[fx:int(255*p{$x,$y}.b)]" info:
}
