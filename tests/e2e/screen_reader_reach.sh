#!/usr/bin/env bash
# The screen reader tests from a checkout that only its owner may enter (a home folder of
# mode 0700, a folder made by mktemp -d): these scripts and the program, copied into such a
# folder, enter the session of orca_session.sh, where its user (orvik-screen-reader, when
# run as root) must be able to run the program and read the scripts and the layout. No
# desktop and no Orca: what screen_reader.sh needs before it starts them.
# Usage: screen_reader_reach.sh PATH/TO/orvik-config
set -euo pipefail
here=$(dirname "$(realpath "$0")")
# shellcheck source=orca_session.sh
source "$here/orca_session.sh"
if [ -z "${ORVIK_SCREEN_READER_SESSION:-}" ] && [ -z "${ORVIK_CLOSED_CHECKOUT:-}" ]; then
    closed=$(mktemp -d)
    trap 'rm -rf "$closed"' EXIT
    chmod 700 "$closed"
    mkdir -p "$closed/checkout/tests" "$closed/checkout/build"
    cp -r "$here" "$closed/checkout/tests/e2e"
    cp "$here/../expected_texts.json" "$closed/checkout/tests/"
    cp "$1" "$closed/checkout/build/orvik-config"
    cp "${ORVIK_LAYOUT:-$here/../../build/dev/layout.json}" "$closed/checkout/build/layout.json"
    status=0
    ORVIK_CLOSED_CHECKOUT=1 ORVIK_LAYOUT="$closed/checkout/build/layout.json" \
        "$closed/checkout/tests/e2e/screen_reader_reach.sh" "$closed/checkout/build/orvik-config" ||
        status=$?
    exit "$status"
fi
program=$(realpath "$1")
enter_screen_reader_session "$0" "$program"

# In the session: what its user reaches.
[ "$(id -u)" -ne 0 ] || expect_same "the session's user is not root" "not root" root
expect_same "the session's user runs the program" yes "$([ -x "$program" ] && echo yes || echo no)"
expect_same "the session's user reads the layout" yes "$([ -r "$ORVIK_LAYOUT" ] && echo yes || echo no)"
expect_same "the session's user reads Orca's helpers" yes \
    "$([ -r "$here/orca_listens.py" ] && [ -r "$here/spoken_lines.py" ] && echo yes || echo no)"
# The program itself, without a display: it says why it cannot start, in German.
expect_same "the program starts for the session's user" 1 \
    "$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" 2>/dev/null && echo 0 || echo $?)"
echo "screen reader session from a closed checkout: $PASSES passed, $FAILURES failed"
exit $((FAILURES > 0))
