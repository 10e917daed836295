#!/usr/bin/env bash
# The web page heard as the window is: Debian's Chromium with the built site, and Orca
# speaking into a file, in a session of its own (see orca_session.sh). After "500" + Enter
# Orca says the range message, and after "100" + Enter the result, and after Enter once
# more the same result again, each exactly once; in
# the device check, the span of SW1–SW4 set by keyboard and the temperature of a
# resistance after Enter, each exactly once too; in the list of measuring points, the
# field's label, the count of rows after a list is typed and computed, once, and the
# download button. Then the same page in Debian's Firefox ESR:
# the result after "100" + Enter, and after Enter once more again, each exactly once.
# Usage: page_screen_reader.sh [BUILD_WEB_DIR]   (default: build/web, as scripts/web leaves
#        it; the page is driven by web/tests/page_for_orca.mjs)
set -euo pipefail
here=$(dirname "$(realpath "$0")")
web_build=$(realpath "${1:-$here/../../build/web}")
# shellcheck source=orca_session.sh
source "$here/orca_session.sh"
[ -n "${ORVIK_SCREEN_READER_SESSION:-}" ] || [ -f "$web_build/site/index.html" ] ||
    { echo "no page in $web_build/site: run scripts/web" >&2; exit 1; }
# The driver of the page, and what it loads (playwright-core, puppeteer-core and theirs).
SCREEN_READER_SESSION_FILES=(web/tests web/node_modules)
enter_screen_reader_session "$0" "$web_build"
[ -r "$web_build/site/index.html" ] ||
    { echo "the session's user $(id -un) cannot read $web_build/site" >&2; exit 1; }
begin_session
start_accessible_desktop
start_orca

# open_page BROWSER: the page in BROWSER (chromium or firefox), driven through PAGE (see
# page_for_orca.mjs); close_page ends it.
open_page() {
    mkdir "$WORK/$1"
    coproc PAGE { ORVIK_WEB_BUILD=$web_build exec node "$here/../../web/tests/page_for_orca.mjs" "$ANSWER_END" "$WORK/$1" "$1"; }
    # shellcheck disable=SC2153  # set by coproc
    page_pid=$PAGE_PID
    HELPER_PIDS+=("$page_pid")
    page_out=${PAGE[0]} page_in=${PAGE[1]}
}
# The driver ends when its input does.
close_page() {
    exec {page_in}>&-
    wait "$page_pid" || { echo "the page's driver failed" >&2; return 1; }
}
# list_word KEY: the words of the page's list under KEY, from the layout the page was built
# with.
list_word() {
    /usr/bin/python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["measuringList"][sys.argv[2]])' \
        "$web_build/web/pictures/layout.json" "$1"
}
open_page chromium
# page_says WORD: waits (at most 120 s) for the driver's next line, which must be WORD.
page_says() {
    local line=""
    read -r -t 120 line <&"$page_out" || true
    [ "$line" = "$1" ] || { echo "the page's driver said '$line', not '$1'" >&2; return 1; }
}
# mark_page: the page's end-of-answer mark (see finish_step).
# shellcheck disable=SC2317  # run by finish_step
mark_page() {
    echo mark >&"$page_in"
    page_says marked
}
page_says ready
# The focus in the field, as the page opens.
expect_spoken "Schalt-Temperatur Eingabefeld"

range_message=$(expected_text outOfRange)
step type:500 Return
expect_spoken "$range_message"
finish_step "$ANSWER_END" mark_page
expect_spoken_once "$range_message"

step ctrl+a type:100 Return
expect_spoken "138,5055 Ohm"
expect_spoken "SW1 unten, SW2 oben, SW3 oben, SW4 oben"
finish_step "$ANSWER_END" mark_page
expect_spoken_once "138,5055"
expect_spoken_once "SW1 unten, SW2 oben, SW3 oben, SW4 oben"
# Enter again on the same text: the same result, said again, once.
step Return
expect_spoken "138,5055 Ohm"
finish_step "$ANSWER_END" mark_page
expect_spoken_once "138,5055"
expect_spoken_once "SW1 unten, SW2 oben, SW3 oben, SW4 oben"

# The device check: on past "o.k.", the decimal sign and "Teilen" (there with the result) to
# SW1's pair, each switch set to "oben" by Space; the fourth gives the sentence that no
# temperature has this setting, and Down on SW4 in Orca's focus mode (Insert+a; in browse
# mode the arrows read on) its span.
step Tab Tab Tab Tab
expect_spoken "SW1 oben"
finish_step "$ANSWER_END" mark_page
step space Tab space Tab space Tab space
no_span=$(expected_text noSpan)
expect_spoken "$no_span"
finish_step "$ANSWER_END" mark_page
expect_spoken_once "$no_span"
step Insert+a Down
expect_spoken "Schalt-Temperatur von -200 °C bis -164 °C"
finish_step "$ANSWER_END" mark_page
expect_spoken_once "Schalt-Temperatur von -200 °C bis -164 °C"
# Tab to the resistance field; Enter gives its temperature, and beyond the range the note.
step Tab type:138,5055 Return
expect_spoken "100,00 °C"
finish_step "$ANSWER_END" mark_page
expect_spoken_once "100,00 °C"
step ctrl+a type:280,9775 Return
expect_spoken "500,00 °C"
finish_step "$ANSWER_END" mark_page
expect_spoken_once "500,00 °C"
expect_spoken_once "$(expected_text notSettable)"
# The list of measuring points: Tab past "o.k." to its field, its label; two points typed,
# the second out of range, Tab on to its button and Enter: the list's title and its count of
# rows, once; Tab past "Alle Einstellungen …" and the file's button to the download.
step Tab Tab
expect_spoken "$(list_word fieldLabel)"
step type:"TT 1;100" Return type:"TT 2;500" Tab
expect_spoken "$(list_word computeCaption)"
step Return
rows=$(list_word rows)
rows=${rows/"{count}"/2}
expect_spoken "$(list_word title). $rows"
finish_step "$ANSWER_END" mark_page
expect_spoken_once "$rows"
step Tab Tab Tab
expect_spoken "$(list_word downloadCaption)"
close_page

# Firefox ESR: each press of Enter heard, also on the same answer.
step
open_page firefox
page_says ready
expect_spoken "Schalt-Temperatur Eingabefeld"
step ctrl+a type:100 Return
expect_spoken "138,5055 Ohm"
finish_step "$ANSWER_END" mark_page
expect_spoken_once "138,5055"
expect_spoken_once "SW1 unten, SW2 oben, SW3 oben, SW4 oben"
step Return
expect_spoken "138,5055 Ohm"
finish_step "$ANSWER_END" mark_page
expect_spoken_once "138,5055"
expect_spoken_once "SW1 unten, SW2 oben, SW3 oben, SW4 oben"
close_page
end_screen_reader_test "the page with Orca"
