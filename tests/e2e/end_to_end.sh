#!/usr/bin/env bash
# End to end in a real X server: the built program under German and US regional settings,
# driven by mouse and keyboard, read back through the clipboard and the screen.
# Usage: end_to_end.sh PATH/TO/orvik-config
set -euo pipefail
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
# shellcheck source=xsession.sh
source "$here/xsession.sh"

work=$(mktemp -d)
cleanup() {
    [ -n "${PROGRAM_PID:-}" ] && kill "$PROGRAM_PID" 2>/dev/null
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT


knob_colour() {  # knob_colour FILE SWITCH(0-3) upper|lower
    local top=$KNOB_UPPER_TOP
    [ "$3" = lower ] && top=$KNOB_LOWER_TOP
    colour_at "$1" $((120 + ${KNOB_LEFT[$2]} + 187)) $((3240 + top + 187))
}

RED="255,0,0"
BODY="64,64,64"
GREY="192,192,192"

start_xvfb

# locale  typed  shown  then-typed-unreadable
for run in "de_DE.UTF-8 21,5 108,5703 21.5" "en_US.UTF-8 21.5 108.5703 21,5"; do
    read -r locale typed shown unreadable <<<"$run"
    echo "== LC_ALL=$locale"
    locale -a | grep -qix "${locale/UTF-8/utf8}" ||
        { echo "FAIL the locale $locale is not generated, so the C library would not switch"; exit 1; }
    start_program "$program" LC_ALL="$locale"

    type_temperature "$typed"
    expect_same "resistance for $typed" "$shown" "$(read_text3)"
    screenshot "$work/result.png"
    # 22 °C: reference value 510.28 → SW1 up, SW2 and SW3 down, SW4 up.
    expected=(upper lower lower upper)
    for sw in 0 1 2 3; do
        other=lower
        [ "${expected[$sw]}" = lower ] && other=upper
        expect_same "SW$((sw + 1)) ${expected[$sw]} knob filled" "$RED" "$(knob_colour "$work/result.png" "$sw" "${expected[$sw]}")"
        expect_same "SW$((sw + 1)) $other knob hollow" "$BODY" "$(knob_colour "$work/result.png" "$sw" "$other")"
    done
    expect_same "step 2 shown" "$GREY" "$(colour_at "$work/result.png" "${FRAME3_GREY[@]}")"

    # The other region's decimal sign is no number here: the message, and no steps 2, 3.
    type_temperature "$unreadable"
    screenshot "$work/error.png"
    if [ "$(colour_at "$work/error.png" "${FRAME3_GREY[@]}")" = "$GREY" ]; then
        expect_same "step 2 hidden after '$unreadable'" "hidden" "shown"
    else
        expect_same "step 2 hidden after '$unreadable'" "hidden" "hidden"
    fi
    expect_same "message shown after '$unreadable'" "255,192,192" "$(colour_at "$work/error.png" $((120 + 1560 + 7400)) $((1080 + 360 + 30)))"

    click_at "${COMMAND2[@]}"
    status=0
    timeout 10 tail --pid="$PROGRAM_PID" -f /dev/null || status=$?
    wait "$PROGRAM_PID" || status=$?
    PROGRAM_PID=""
    expect_same "'Ende' ends the program with status 0" 0 "$status"
done

echo "end-to-end: $PASSES passed, $FAILURES failed"
[ "$FAILURES" -eq 0 ]
