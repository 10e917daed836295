#!/usr/bin/env bash
# The context menu of the temperature field speaks German, under German and US regional
# settings alike (the whole window is German): its entries are chosen by their German
# access keys, "K" for "&Kopieren" and "A" for "&Ausschneiden", which the English menu
# does not have ("&Copy", "Cu&t").
# Usage: context_menu.sh LAUNCHER [SCREENSHOT.png]   (LAUNCHER runs the program; the
#        screenshot shows the open menu under German settings)
set -euo pipefail
launcher=$(realpath "$1")
shot=${2:+$(realpath -m "$2")}
here=$(dirname "$(realpath "$0")")
# shellcheck source=xsession.sh
source "$here/xsession.sh"
trap '[ -n "${PROGRAM_PID:-}" ] && kill "$PROGRAM_PID" 2>/dev/null; stop_xvfb' EXIT

visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | wc -l; }

# open_menu: a right click into the field, then waits until the menu's window is shown.
open_menu() {
    local before
    before=$(visible_windows)
    # (no --sync: the pointer is there already, and xdotool would wait for it to move)
    xdotool mousemove $((WINDOW_X + TEXT1[0] / 15)) $((WINDOW_Y + TEXT1[1] / 15)) click 3
    for _ in $(seq 200); do
        (($(visible_windows) > before)) && return 0
        sleep 0.05
    done
    echo "the context menu did not open" >&2
    return 1
}

# The clipboard's text, after what was just done has reached it.
clipboard() {
    sleep 0.2
    timeout 5 xclip -selection clipboard -o 2>/dev/null || true
}

start_xvfb
for locale in de_DE.UTF-8 en_US.UTF-8; do
    echo "== LC_ALL=$locale"
    start_program "$launcher" LC_ALL="$locale"
    click_at "${TEXT1[@]}"
    xdotool type --delay 20 -- 123
    xdotool key --clearmodifiers ctrl+a
    printf 'vorher' | xclip -selection clipboard

    open_menu
    if [ -n "$shot" ] && [ "$locale" = de_DE.UTF-8 ]; then
        import -window root "$shot"
    fi
    xdotool key k
    expect_same "'Kopieren' by its key K" 123 "$(clipboard)"
    xdotool key Escape  # closes the menu if K did not

    printf 'vorher' | xclip -selection clipboard
    xdotool key --clearmodifiers ctrl+a
    open_menu
    xdotool key a
    expect_same "'Ausschneiden' by its key A" 123 "$(clipboard)"
    xdotool key Escape
    # What is left in the field: with "1" typed at its end, only "1" if it was cut.
    xdotool key --clearmodifiers End
    xdotool type -- 1
    xdotool key --clearmodifiers ctrl+a ctrl+c
    expect_same "the field after 'Ausschneiden' and a typed 1" 1 "$(clipboard)"

    kill "$PROGRAM_PID" 2>/dev/null || true
    wait "$PROGRAM_PID" 2>/dev/null || true
    PROGRAM_PID=""
done

echo "context menu: $PASSES passed, $FAILURES failed"
[ "$FAILURES" -eq 0 ]
