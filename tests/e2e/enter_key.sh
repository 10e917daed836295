#!/usr/bin/env bash
# Enter in a real X server: on a focused button it presses the button, as Space does; in
# the temperature field it presses nothing, and Esc presses nothing anywhere (the window has
# no default or cancel button). Also runs the Windows program, given a launcher for it.
# Usage: enter_key.sh PATH/TO/orvik-config
set -euo pipefail
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
# shellcheck source=xsession.sh
source "$here/xsession.sh"

# shellcheck disable=SC2317  # run by the trap
cleanup() {
    if [ -n "${PROGRAM_PID:-}" ]; then kill "$PROGRAM_PID" 2>/dev/null || true; fi
    stop_xvfb || true
    rm -rf "$work"
}
work=$(mktemp -d)
trap cleanup EXIT

GREY="192,192,192"
# step2_shown: "yes" when the grey of step 2 is on the screen.
step2_shown() {
    screenshot "$work/window.png"
    if [ "$(colour_at "$work/window.png" "${FRAME3_GREY[@]}")" = "$GREY" ]; then echo yes; else
        echo no; fi
}
# until_message_shown: waits up to 10 s for the message; "yes" once it is there.
until_message_shown() {
    local deadline=$((SECONDS + 10)) shown
    while shown=$(message_shown) && [ "$shown" != yes ] && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.1
    done
    echo "$shown"
}
# until_shown WANTED: waits up to 10 s for step 2 to be shown (yes) or not (no).
until_shown() {
    local deadline=$((SECONDS + 10)) shown
    while shown=$(step2_shown) && [ "$shown" != "$1" ] && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.1
    done
    echo "$shown"
}

# message_shown: "yes" when the message's pink is on the screen (right of its text).
message_shown() {
    screenshot "$work/window.png"
    if [ "$(colour_at "$work/window.png" $((120 + 9000)) $((1080 + 360 + 187)))" = "$PINK" ]; then
        echo yes; else echo no; fi
}
PINK="255,192,192"
# replace_text TEXT: clicks into the field and types TEXT over what it holds.
replace_text() {
    click_at "${TEXT1[@]}"
    xdotool key --clearmodifiers ctrl+a BackSpace
    xdotool type --delay 20 -- "$1"
}

start_xvfb
start_program "$program" LC_ALL=de_DE.UTF-8

# Enter in the field: had it pressed "o.k.", "500" would have been refused and the field
# emptied, and "1" then given a result; as it presses nothing, "5001" is refused.
replace_text 500
xdotool key Return
xdotool type -- 1
xdotool key Tab Return
expect_same "Enter in the field presses nothing, Enter on o.k. presses it" "yes no" \
    "$(until_message_shown) $(step2_shown)"

# Esc on o.k. presses nothing: the program runs on and answers the next press.
xdotool key Escape
replace_text 100
xdotool key Tab Return
expect_same "after Esc, Enter on o.k. gives the result" yes "$(until_shown yes)"
expect_same "the result of Enter on o.k." 138,5055 "$(read_text3)"

# The keypad's Enter as well; the edit first hides the last result.
replace_text 478
expect_same "the field's edit hides step 2" no "$(until_shown no)"
xdotool key Tab KP_Enter
expect_same "the keypad's Enter on o.k. presses it" yes "$(until_shown yes)"
expect_same "the result of the keypad's Enter" 273,6218 "$(read_text3)"

# Enter on "Ende" ends the program.
click_at "${COMMAND1[@]}"
xdotool key Tab Return
ended=no
for _ in $(seq 100); do
    if ! kill -0 "$PROGRAM_PID" 2>/dev/null; then ended=yes; break; fi
    sleep 0.1
done
expect_same "Enter on Ende ends the program" yes "$ended"
if [ "$ended" = yes ]; then PROGRAM_PID=""; fi

echo "enter key: $PASSES passed, $FAILURES failed"
[ "$FAILURES" -eq 0 ]
