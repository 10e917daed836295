# Helpers for driving orvik-config in a real X server (Xvfb) with xdotool; sourced by the
# end-to-end test and the screenshot script.
#
# Places on the window are given in twips from its client area's top-left corner, as the
# window's layout is; 15 twips are one pixel.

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

# Starts Xvfb on a free display and exports DISPLAY.
start_xvfb() {
    local fd_file
    fd_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$fd_file" ] && break
        sleep 0.05
    done
    [ -s "$fd_file" ] || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$(head -n1 "$fd_file")"
    rm -f "$fd_file"
}

# Keeps an idle client connected (IDLE_PID), so that Xvfb does not reset whenever the last
# program in a series of runs disconnects.
start_idle_client() {
    xprop -root -spy >/dev/null 2>&1 &
    IDLE_PID=$!
}

stop_xvfb() {
    [ -n "${IDLE_PID:-}" ] && kill "$IDLE_PID" 2>/dev/null
    IDLE_PID=""
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=""
}

# start_program BINARY [ENV=VALUE...]: starts the program and waits for its window;
# sets PROGRAM_PID, WINDOW_ID, WINDOW_X, WINDOW_Y. It waits WINDOW_WAIT seconds (60 unless
# set): the window is there in a second or two, but the first program in a fresh Wine
# prefix also starts Wine's own processes, and in one CI run that took longer than the
# 10 s this used to allow. A start slower than 5 s is reported, so that slowness shows.
start_program() {
    local binary=$1
    shift
    env "$@" "$binary" &
    PROGRAM_PID=$!
    WINDOW_ID=""
    local started=$SECONDS wait=${WINDOW_WAIT:-60}
    while :; do
        WINDOW_ID=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n1) || true
        [ -n "$WINDOW_ID" ] && break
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
    local X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$WINDOW_ID")"
    WINDOW_X=$X
    WINDOW_Y=$Y
    WINDOW_WIDTH=$WIDTH
    WINDOW_HEIGHT=$HEIGHT
    sleep 0.3  # first paint
}

# What a failed start leaves to go on: the named windows on the display and the processes.
show_what_runs() {
    echo "-- named windows on $DISPLAY:"
    xwininfo -root -tree 2>&1 | grep '"' | head -n 30 || true
    echo "-- processes:"
    ps -eo pid,ppid,stat,etime,args | grep -Ei 'orvik|wine|\.exe' | grep -v grep | head -n 30 || true
}

# click_at LEFT TOP: a left click at a point of the window, in twips.
click_at() {
    xdotool mousemove --sync $((WINDOW_X + $1 / 15)) $((WINDOW_Y + $2 / 15)) click 1
    sleep 0.1
}

# The centres of the controls the tests use: frame origin + control origin + half size.
TEXT1=($((120 + 2640 + 1095 / 2)) $((1080 + 1080 + 420 / 2)))
COMMAND1=($((120 + 6360 + 975 / 2)) $((1080 + 1080 + 375 / 2)))
COMMAND2=($((120 + 8040 + 1095 / 2)) $((1080 + 1080 + 375 / 2)))
TEXT3=($((120 + 1560 + 975 / 2)) $((6720 + 360 + 420 / 2)))
FRAME3_GREY=($((120 + 4000)) $((3240 + 300)))  # empty grey area of step 2
# Knob centres of SW1–SW4: upper row, then lower row.
KNOB_LEFT=(4920 5280 5640 6000)
KNOB_UPPER_TOP=1320
KNOB_LOWER_TOP=1680

# type_temperature TEXT: clicks into the field, replaces its text, presses "o.k.".
type_temperature() {
    click_at "${TEXT1[@]}"
    xdotool key --clearmodifiers ctrl+a BackSpace
    xdotool type --delay 20 -- "$1"
    click_at "${COMMAND1[@]}"
    sleep 0.3
}

# The text of Text3, copied through the clipboard as a user would.
read_text3() {
    click_at "${TEXT3[@]}"
    xdotool key --clearmodifiers ctrl+a ctrl+c
    sleep 0.2
    timeout 5 xclip -selection clipboard -o 2>/dev/null
}

# screenshot FILE: the window as on screen.
screenshot() {
    import -window root -crop "${WINDOW_WIDTH}x${WINDOW_HEIGHT}+${WINDOW_X}+${WINDOW_Y}" +repage "$1"
}

# colour_at FILE LEFT TOP: the colour at a point (twips from the client area) as "R,G,B".
colour_at() {
    convert "$1" -format "%[fx:int(255*p{$(($2 / 15)),$(($3 / 15))}.r)],%[fx:int(255*p{$(($2 / 15)),$(($3 / 15))}.g)],%[fx:int(255*p{$(($2 / 15)),$(($3 / 15))}.b)]" info:
}
