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
begin_session

# yes_no COMMAND...: "yes" when COMMAND succeeds, else "no".
yes_no() {
    if "$@"; then echo yes; else echo no; fi
}
# until_state WANTED COMMAND...: waits until COMMAND gives WANTED ("yes" or "no"), at most
# 30 s, then says what it gives.
until_state() {
    local wanted=$1 deadline=$((SECONDS + 30)) state
    shift
    while state=$(yes_no "$@") && [ "$state" != "$wanted" ] && ((SECONDS < deadline)); do
        sleep 0.05
    done
    echo "$state"
}
# replace_text TEXT: clicks into the field and types TEXT over what it holds.
replace_text() {
    click_on Text1
    xdotool key --clearmodifiers ctrl+a BackSpace
    xdotool type --delay 20 -- "$1"
}

start_xvfb
start_program "$program" LC_ALL=de_DE.UTF-8

# Enter in the field: had it pressed "o.k.", the first temperature above the range would
# have been refused and the field emptied, and "1" then given a result; as it presses
# nothing, that temperature with a 1 after it is refused.
require_layout
replace_text "$FIRST_ABOVE_RANGE"
xdotool key Return
xdotool type -- 1
xdotool key Tab Return
expect_same "Enter in the field presses nothing, Enter on o.k. presses it" "yes no" \
    "$(until_state yes message_shown) $(yes_no step2_shown)"

# Esc on o.k. presses nothing: the program runs on and answers the next press.
xdotool key Escape
replace_text 100
xdotool key Tab Return
expect_same "after Esc, Enter on o.k. gives the result" yes "$(until_state yes step2_shown)"
expect_same "the result of Enter on o.k." 138,5055 "$(read_text3)"

# The keypad's Enter as well; the edit first hides the last result.
replace_text "$HIGHEST_TEMPERATURE"
expect_same "the field's edit hides step 2" no "$(until_state no step2_shown)"
xdotool key Tab KP_Enter
expect_same "the keypad's Enter on o.k. presses it" yes "$(until_state yes step2_shown)"
expect_same "the result of the keypad's Enter" 273,6218 "$(read_text3)"

# Enter on "Ende" ends the program.
click_on Command1
xdotool key Tab Return
ended=no
if program_ends 30; then ended=yes; fi
expect_same "Enter on Ende ends the program" yes "$ended"

echo "enter key: $PASSES passed, $FAILURES failed"
[ "$FAILURES" -eq 0 ]
