#!/usr/bin/env bash
# Without any display the program says so in one line, naming what it tried, and exits with
# status 1; under Wayland without Qt's Wayland plugin it names the package that is missing.
set -uo pipefail
program=$1
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
failures=0

# expect_one_line WANTED... -- ENV=VALUE...: runs the program without a display
expect_one_line() {
    local wanted=()
    while [ "$1" != -- ]; do wanted+=("$1"); shift; done
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR=/nonexistent "$@" \
        "$program" 2>"$errors" >/dev/null
    local status=$? lines
    lines=$(grep -c . "$errors")
    cat "$errors"
    local ok=1
    [ "$status" -eq 1 ] && [ "$lines" -eq 1 ] || ok=0
    for text in "${wanted[@]}"; do grep -qF -- "$text" "$errors" || ok=0; done
    if [ "$ok" -eq 1 ]; then echo "ok: status 1 and one line"; else
        echo "FAIL: status $status, $lines lines, wanted: ${wanted[*]}"; failures=$((failures + 1)); fi
}

expect_one_line "keine grafische Anzeige" "WAYLAND_DISPLAY nicht gesetzt" "DISPLAY nicht gesetzt" --
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
if ls "$plugins"/platforms/*qwayland* >/dev/null 2>&1; then
    expect_one_line "WAYLAND_DISPLAY=orvik-test-none" -- WAYLAND_DISPLAY=orvik-test-none
else
    expect_one_line "WAYLAND_DISPLAY=orvik-test-none" "braucht das Paket qt6-wayland" -- \
        WAYLAND_DISPLAY=orvik-test-none
fi
exit $((failures > 0))
