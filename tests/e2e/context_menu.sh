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
begin_session

visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | sort; }

# open_menu: a right click into the field, then waits until the menu's window (MENU) is
# shown and painted (Qt has taken the keyboard for it by then). Each click 10 px away from
# the one before: two quick clicks at one place are a double click, which opens no menu.
MENU=""
RIGHT_CLICKS=0
open_menu() {
    local before left top menu=""
    before=$(visible_windows)
    read -r left top <<<"$(centre_of Text1)"
    RIGHT_CLICKS=$((RIGHT_CLICKS + 1))
    xdotool mousemove --sync $((WINDOW_X + left / TWIPS_PER_PIXEL + (RIGHT_CLICKS % 2 ? -10 : 10))) \
        $((WINDOW_Y + top / TWIPS_PER_PIXEL)) click 3
    local deadline=$((SECONDS + 30))
    while ((SECONDS < deadline)); do
        [ -n "$menu" ] || menu=$(comm -13 <(echo "$before") <(visible_windows) | head -n1)
        if [ -n "$menu" ] &&
            (($(timeout 10 import -window "$menu" -format '%k' info: 2>/dev/null || echo 0) > 2)); then
            MENU=$menu
            return 0
        fi
        sleep 0.05
    done
    echo "the context menu did not open" >&2
    return 1
}

# close_menu: Escape if the menu is still open (its key did nothing), then waits until it
# has gone: a right click while it closes would only close it.
menu_open() { visible_windows | grep -qx "$MENU"; }
menu_closed() { ! menu_open; }
close_menu() {
    if menu_open; then
        xdotool key Escape
    fi
    wait_until "the context menu to close" 30 menu_closed
}

# clipboard_after BEFORE: the clipboard's text once it is no longer BEFORE (after 30 s, what
# it is then: a key that did nothing leaves it so).
clipboard_after() {
    local text deadline=$((SECONDS + 30))
    while :; do
        text=$(timeout 5 xclip -selection clipboard -o 2>/dev/null) || true
        [ "$text" != "$1" ] || ((SECONDS >= deadline)) && break
        sleep 0.05
    done
    echo "$text"
}

start_xvfb
for locale in de_DE.UTF-8 en_US.UTF-8; do
    echo "== LC_ALL=$locale"
    start_program "$launcher" LC_ALL="$locale"
    click_on Text1
    xdotool type --delay 20 -- 123
    xdotool key --clearmodifiers ctrl+a
    printf 'vorher' | xclip -selection clipboard

    open_menu
    if [ -n "$shot" ] && [ "$locale" = de_DE.UTF-8 ]; then
        import -window root "$shot"
    fi
    xdotool key k
    expect_same "'Kopieren' by its key K" 123 "$(clipboard_after vorher)"
    close_menu

    printf 'vorher' | xclip -selection clipboard
    xdotool key --clearmodifiers ctrl+a
    open_menu
    xdotool key a
    expect_same "'Ausschneiden' by its key A" 123 "$(clipboard_after vorher)"
    close_menu
    # What is left in the field: with "1" typed at its end, only "1" if it was cut.
    xdotool key --clearmodifiers End
    xdotool type -- 1
    xdotool key --clearmodifiers ctrl+a ctrl+c
    expect_same "the field after 'Ausschneiden' and a typed 1" 1 "$(clipboard_after 123)"

    stop_program
done

echo "context menu: $PASSES passed, $FAILURES failed"
[ "$FAILURES" -eq 0 ]
