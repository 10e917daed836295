#!/usr/bin/env bash
# End to end in a real X server: the built program under German and US regional settings,
# driven by mouse and keyboard, read back through the clipboard and the screen. Places and
# colours come from the build's layout.json (see xsession.sh).
# Usage: end_to_end.sh PATH/TO/orvik-config
set -euo pipefail
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
# shellcheck source=xsession.sh
source "$here/xsession.sh"
load_layout
begin_session

# knob SWITCH(0-5) upper|lower: the knob's name.
knob() {
    if [ "$2" = upper ]; then echo "${KNOB_UPPER[$1]}"; else echo "${KNOB_LOWER[$1]}"; fi
}
# The knob that is set is filled; the other one of its switch is hollow and shows the
# switch body behind it. A layout where the two look alike could not be tested here.
for sw in 0 1 2 3; do
    for row in upper lower; do
        name=$(knob "$sw" "$row")
        [ "${BACKGROUND[$name]}" != "${BEHIND[$name]}" ] ||
            { echo "FAIL a filled and a hollow $name look alike in the layout"; exit 1; }
    done
done

start_xvfb

# locale  typed  shown  then-typed-unreadable
for run in "de_DE.UTF-8 21,5 108,5703 21.5" "en_US.UTF-8 21.5 108.5703 21,5"; do
    read -r locale typed shown unreadable <<<"$run"
    echo "== LC_ALL=$locale"
    locale -a | grep -qix "${locale/UTF-8/utf8}" ||
        { echo "FAIL the locale $locale is not generated, so the C library would not switch"; exit 1; }
    start_program "$program" LC_ALL="$locale"
    read -r width height <<<"$WINDOW_TWIPS"
    expect_same "the window's size in pixels" "$((width / TWIPS_PER_PIXEL))x$((height / TWIPS_PER_PIXEL))" \
        "${WINDOW_WIDTH}x${WINDOW_HEIGHT}"

    type_temperature "$typed"
    expect_same "resistance for $typed" "$shown" "$(read_text3)"
    screenshot "$WORK/result.png"
    # 22 °C: reference value 510.28 → SW1 up, SW2 and SW3 down, SW4 up.
    expected=(upper lower lower upper)
    for sw in 0 1 2 3; do
        other=upper
        [ "${expected[$sw]}" = lower ] || other=lower
        filled=$(knob "$sw" "${expected[$sw]}")
        hollow=$(knob "$sw" "$other")
        expect_same "SW$((sw + 1)) ${expected[$sw]} knob filled" "${BACKGROUND[$filled]}" \
            "$(colour_at "$WORK/result.png" "$(centre_of "$filled")")"
        expect_same "SW$((sw + 1)) $other knob hollow" "${BEHIND[$hollow]}" \
            "$(colour_at "$WORK/result.png" "$(centre_of "$hollow")")"
    done
    expect_same "step 2 shown" "${BACKGROUND[Frame3]}" "$(colour_at "$WORK/result.png" "$(free_point_of Frame3)")"

    # The other region's decimal sign is no number here: the message, and no steps 2, 3.
    type_temperature "$unreadable"
    screenshot "$WORK/error.png"
    step2=hidden
    [ "$(colour_at "$WORK/error.png" "$(free_point_of Frame3)")" != "${BACKGROUND[Frame3]}" ] || step2=shown
    expect_same "step 2 hidden after '$unreadable'" hidden "$step2"
    expect_same "message shown after '$unreadable'" "${BACKGROUND[Label8]}" \
        "$(colour_at "$WORK/error.png" "$(corner_of Label8)")"

    click_on Command2
    status="still running after 30 s"
    if program_ends 30; then status=$PROGRAM_STATUS; fi
    stop_program
    expect_same "'Ende' ends the program with status 0" 0 "$status"
done

echo "end-to-end: $PASSES passed, $FAILURES failed"
[ "$FAILURES" -eq 0 ]
