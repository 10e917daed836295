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
work=$(mktemp -d)
# shellcheck disable=SC2317  # run by the EXIT trap
cleanup() {
    [ -z "${PROGRAM_PID:-}" ] || kill "$PROGRAM_PID" 2>/dev/null || true
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/runtime"  # so that Qt has nothing else to say
# The program with its error output in a file of its own (the helpers keep theirs).
printf '#!/bin/sh\nexec "%s" 2>"%s"\n' "$program" "$work/errors" >"$work/program"
chmod +x "$work/program"

# font_configuration NAME [ELEMENT...]: a fontconfig file with those elements and a cache
# of its own.
font_configuration() {
    local file=$work/$1.conf
    shift
    {
        echo '<?xml version="1.0"?>'
        echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
        echo "<fontconfig><cachedir>$work/cache</cachedir>" "$@" "</fontconfig>"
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
    start_program "$work/program" XDG_RUNTIME_DIR="$work/runtime" "$@"
    kill "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null || true
    PROGRAM_PID=""
    cat "$work/errors"
    lines=$(grep -c . "$work/errors" || true)
    expect_same "$what: lines" "$count" "$lines"
    for text in "${texts[@]}"; do
        expect_same "$what: says '$text'" yes "$(grep -qF -- "$text" "$work/errors" && echo yes || echo no)"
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
