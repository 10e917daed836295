#!/usr/bin/env bash
# Without any display the program says so in one line, naming what it tried, and exits with
# status 1; under Wayland without Qt's Wayland plugin it names the package that is missing.
# When QT_QPA_PLATFORM asks for a platform that cannot be used, even with X reachable, the
# line names that platform and Qt's own reason instead; for Wayland with no compositor to
# be reached, that and where it was looked for. The plugin's absence is shown to the program
# by a copy of it whose qt.conf names an empty plugin folder.
# Usage: no_display.sh PATH/TO/orvik-config
set -euo pipefail
program=$1
here=$(dirname "$(realpath "$0")")
# shellcheck source=xsession.sh
source "$here/xsession.sh"
work=$(mktemp -d)
errors=$work/errors
trap 'stop_xvfb; rm -rf "$work"' EXIT
failures=0

# expect_one_line TEXT... -- ENV=VALUE...: runs the program without a display (unless ENV
# gives one) and expects status 1 and one line that holds each TEXT, and none of a TEXT
# written "!TEXT". PROGRAM may name another build of it.
expect_one_line() {
    local texts=()
    while [ "$1" != -- ]; do texts+=("$1"); shift; done
    shift
    local status=0 lines ok=1 text
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR=/nonexistent "$@" \
        "${PROGRAM:-$program}" 2>"$errors" >/dev/null || status=$?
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
compgen -G "$plugins/platforms/*qwayland*" >/dev/null || {
    echo "FAIL: no Wayland plugin in $plugins/platforms (scripts/setup-debian test installs qt6-wayland)"
    exit 1
}
# The same program, told by its qt.conf that Qt's plugins are in an empty folder.
mkdir -p "$work/without-plugins/bin" "$work/without-plugins/plugins/platforms"
cp "$program" "$work/without-plugins/bin/"
printf '[Paths]\nPlugins = %s\n' "$work/without-plugins/plugins" >"$work/without-plugins/bin/qt.conf"
without_plugins=$work/without-plugins/bin/$(basename "$program")

expect_one_line "keine grafische Anzeige" "WAYLAND_DISPLAY nicht gesetzt" "DISPLAY nicht gesetzt" --
expect_one_line "WAYLAND_DISPLAY=orvik-test-none" '!qt6-wayland' -- WAYLAND_DISPLAY=orvik-test-none
PROGRAM=$without_plugins expect_one_line "WAYLAND_DISPLAY=orvik-test-none" \
    "braucht das Paket qt6-wayland" -- WAYLAND_DISPLAY=orvik-test-none

# A platform asked for by name is the one that failed, whatever display there is.
start_xvfb
expect_one_line "QT_QPA_PLATFORM=orvik-test-none" \
    'Qt meldet: Could not find the Qt platform plugin "orvik-test-none"' \
    '!keine grafische Anzeige' -- QT_QPA_PLATFORM=orvik-test-none DISPLAY="$DISPLAY"
# Wayland and no compositor: where it was looked for, as Wayland clients look for it.
expect_one_line "QT_QPA_PLATFORM=wayland" \
    "kein Wayland-Compositor erreichbar unter /nonexistent/wayland-0 (WAYLAND_DISPLAY nicht gesetzt)" \
    '!Qt meldet' '!qt6-wayland' '!keine grafische Anzeige' -- QT_QPA_PLATFORM=wayland DISPLAY="$DISPLAY"
expect_one_line "kein Wayland-Compositor erreichbar unter $work/none (WAYLAND_DISPLAY=$work/none)" -- \
    QT_QPA_PLATFORM=wayland-egl WAYLAND_DISPLAY="$work/none"
expect_one_line "kein Wayland-Compositor erreichbar: WAYLAND_DISPLAY nicht gesetzt, XDG_RUNTIME_DIR nicht gesetzt" -- \
    QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR=
# Wayland alone asked for, without its plugin: the package that brings it.
PROGRAM=$without_plugins expect_one_line "QT_QPA_PLATFORM=wayland" \
    "Wayland braucht das Paket qt6-wayland" '!kein Wayland-Compositor' -- QT_QPA_PLATFORM=wayland
# Wayland, then X: the one reason each.
expect_one_line "QT_QPA_PLATFORM=wayland;xcb" "kein Wayland-Compositor erreichbar" \
    "Qt meldet: could not connect to display" '!plugin "wayland"' -- 'QT_QPA_PLATFORM=wayland;xcb'
PROGRAM=$without_plugins expect_one_line "QT_QPA_PLATFORM=wayland;xcb" \
    "Wayland braucht das Paket qt6-wayland" '!kein Wayland-Compositor' -- \
    'QT_QPA_PLATFORM=wayland;xcb'
# A known plugin that fails: Qt says why.
expect_one_line "QT_QPA_PLATFORM=xcb" "Qt meldet: could not connect to display" \
    '!keine grafische Anzeige' -- QT_QPA_PLATFORM=xcb
exit $((failures > 0))
