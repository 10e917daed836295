#!/usr/bin/env bash
# Without any display the program says so in one line, naming what it tried, and exits with
# status 1; under Wayland without Qt's Wayland plugin it names the package that is missing.
# When QT_QPA_PLATFORM asks for a platform that cannot be used, even with X reachable, the
# line names that platform and Qt's own reason instead.
# Usage: no_display.sh PATH/TO/orvik-config
set -euo pipefail
program=$1
here=$(dirname "$(realpath "$0")")
# shellcheck source=xsession.sh
source "$here/xsession.sh"
begin_session
errors=$WORK/errors
failures=0

# expect_one_line TEXT... -- ENV=VALUE...: runs the program without a display (unless ENV
# gives one) and expects status 1 and one line that holds each TEXT, and none of a TEXT
# written "!TEXT".
expect_one_line() {
    local texts=()
    while [ "$1" != -- ]; do texts+=("$1"); shift; done
    shift
    local status=0 lines ok=1 text
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR=/nonexistent "$@" \
        "$program" 2>"$errors" >/dev/null || status=$?
    lines=$(grep -c . "$errors" || true)
    echo "-- $*"
    cat "$errors"
    [ "$status" -eq 1 ] && [ "$lines" -eq 1 ] || ok=0
    for text in "${texts[@]}"; do
        if [ "${text:0:1}" = '!' ]; then
            if grep -qF -- "${text:1}" "$errors"; then ok=0; fi
        else
            grep -qF -- "$text" "$errors" || ok=0
        fi
    done
    if [ "$ok" -eq 1 ]; then
        echo "ok: status 1 and one line"
    else
        echo "FAIL: status $status, $lines lines, wanted: ${texts[*]}"
        failures=$((failures + 1))
    fi
}

plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
if compgen -G "$plugins/platforms/*qwayland*" >/dev/null; then
    missing_wayland=()
else
    missing_wayland=("braucht das Paket qt6-wayland")
fi

expect_one_line "keine grafische Anzeige" "WAYLAND_DISPLAY nicht gesetzt" "DISPLAY nicht gesetzt" --
expect_one_line "WAYLAND_DISPLAY=orvik-test-none" "${missing_wayland[@]}" -- \
    WAYLAND_DISPLAY=orvik-test-none

# A platform asked for by name is the one that failed, whatever display there is.
start_xvfb
expect_one_line "QT_QPA_PLATFORM=orvik-test-none" \
    'Qt meldet: Could not find the Qt platform plugin "orvik-test-none"' \
    '!keine grafische Anzeige' -- QT_QPA_PLATFORM=orvik-test-none DISPLAY="$DISPLAY"
expect_one_line "QT_QPA_PLATFORM=wayland" "${missing_wayland[@]}" "Qt meldet: " \
    '!keine grafische Anzeige' -- QT_QPA_PLATFORM=wayland DISPLAY="$DISPLAY"
# A known plugin that fails: Qt says why.
expect_one_line "QT_QPA_PLATFORM=xcb" "Qt meldet: could not connect to display" \
    '!keine grafische Anzeige' -- QT_QPA_PLATFORM=xcb
exit $((failures > 0))
