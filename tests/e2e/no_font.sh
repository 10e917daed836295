#!/usr/bin/env bash
# Without the fonts the window is made for, the program says so in one line that names the
# package bringing them, and shows its window all the same: with no font file at all, and
# with fonts that are none of the window's families (here Liberation Serif and Mono alone).
# With the system's fonts it says nothing. Each run has a font configuration of its own.
# Usage: no_font.sh PATH/TO/orvik-config
set -euo pipefail
program=$1
here=$(dirname "$(realpath "$0")")
# shellcheck source=xsession.sh
source "$here/xsession.sh"
begin_session
program_with_own_error_output "$program"

# font_configuration NAME [ELEMENT...]: a fontconfig file with those elements and a cache
# of its own.
font_configuration() {
    local file=$WORK/$1.conf
    shift
    {
        echo '<?xml version="1.0"?>'
        echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
        echo "<fontconfig><cachedir>$WORK/cache</cachedir>" "$@" "</fontconfig>"
    } >"$file"
    echo "$file"
}
liberation=/usr/share/fonts/truetype/liberation
[ -f "$liberation/LiberationSerif-Regular.ttf" ] || {
    echo "FAIL: no Liberation fonts in $liberation (scripts/setup-debian installs fonts-liberation)"
    exit 1
}
no_fonts=$(font_configuration none)
other_fonts=$(font_configuration other "<dir>$liberation</dir>" \
    "<selectfont><rejectfont><glob>*/LiberationSans*</glob></rejectfont></selectfont>")

# expect_lines WHAT COUNT TEXT... -- ENV=VALUE...: starts the program, waits for its first
# frame, and expects COUNT lines on its error output, each TEXT among them.
expect_lines() {
    local what=$1 count=$2 texts=() text lines
    shift 2
    while [ "$1" != -- ]; do texts+=("$1"); shift; done
    shift
    start_program "$WORK/program" XDG_RUNTIME_DIR="$WORK/runtime" "$@"
    stop_program
    cat "$WORK/errors"
    lines=$(grep -c . "$WORK/errors" || true)
    expect_same "$what: lines" "$count" "$lines"
    for text in "${texts[@]}"; do
        expect_same "$what: says '$text'" yes "$(grep -qF -- "$text" "$WORK/errors" && echo yes || echo no)"
    done
}

start_xvfb
expect_lines "no font at all" 1 "keine Schrift installiert" "fonts-liberation" -- \
    FONTCONFIG_FILE="$no_fonts"
expect_lines "none of the window's fonts" 1 "keine der Schriften" "Liberation Sans" \
    "fonts-liberation" -- FONTCONFIG_FILE="$other_fonts"
expect_lines "the system's fonts" 0 --
echo "$PASSES passed, $FAILURES failed"
exit $((FAILURES > 0))
