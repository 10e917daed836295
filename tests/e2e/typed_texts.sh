#!/usr/bin/env bash
# The texts the front-ends are compared on by hand (front_end_corpus's TypedIntoTheWindow),
# typed into the real window under each regional setting of tests/front_ends/languages.txt,
# against the outcome the calculation gives as the window calls it with Qt's separators for
# that language (window_outcomes); the page's tests type the same texts into the page
# against the same outcomes. Read back: the resistance through the clipboard, the knobs
# from the screen, and which message shows, by its drawn pixels against the range message
# (after the first temperature above the range) and the input message (after "abc") of the
# same run.
# Usage: typed_texts.sh PATH/TO/orvik-config PATH/TO/window_outcomes
set -euo pipefail
program=$(realpath "$1")
outcomes_tool=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
# shellcheck source=xsession.sh
source "$here/xsession.sh"
load_layout

begin_session
work=$WORK

mapfile -t locales < <(grep '^[a-z]' "$here/../front_ends/languages.txt")
"$outcomes_tool" "$work/outcomes.json" "${locales[@]/_/-}"
# expected.tsv, one line a text and language: LANGUAGE OUTCOME RESISTANCE LOWER-KNOBS TEXT,
# tab-separated (the typed texts hold no tabs or line ends; "-" for what a message has not);
# keysyms: the X key symbols of the characters beyond ASCII in them.
python3 - "$work/outcomes.json" "$work/expected.tsv" "$work/keysyms" <<'PYTHON'
import json
import sys

with open(sys.argv[1], encoding="utf-8") as file:
    outcomes = json.load(file)
results = {case[0]: case[2] for case in outcomes["cases"]}
typed = outcomes["typed"]["window"]
with open(sys.argv[2], "w", encoding="utf-8") as expected:
    for column, language in enumerate(outcomes["languages"]):
        for text in typed:
            assert "\t" not in text and "\n" not in text, text
            outcome = results[text][column]
            shown = outcome[1:3] if outcome[0] == 0 else ["-", "-"]
            fields = [language["language"], str(outcome[0]), shown[0], str(shown[1]), text]
            print("\t".join(fields), file=expected)
with open(sys.argv[3], "w", encoding="ascii") as keysyms:
    for character in sorted({c for text in typed for c in text if ord(c) > 0x7E}):
        print(f"U{ord(character):04X}", file=keysyms)
PYTHON

# map_keys KEYSYM...: puts each key symbol on a key of its own. xdotool otherwise maps a
# character it finds on no key to a spare key just while it types it, and a program that
# reads the key a moment later, on a loaded machine, may find it mapped back already.
map_keys() {
    local free keysym
    mapfile -t free < <(xmodmap -pke | awk 'NF == 3 && $1 == "keycode" && $2 > 8 { print $2 }')
    for keysym in "$@"; do
        [ "${#free[@]}" -gt 0 ] || { echo "no free key for $keysym" >&2; return 1; }
        xmodmap -e "keycode ${free[0]} = $keysym"
        free=("${free[@]:1}")
    done
}

# type_checked TEXT: types TEXT into the emptied field, checks through the clipboard that
# the field holds it exactly (the look-alike signs are typed as themselves, not as blanks),
# then presses "o.k." and waits for the answer.
type_checked() {
    replace_temperature "$1"
    xclip -selection clipboard -i </dev/null >/dev/null 2>&1
    xdotool key --clearmodifiers ctrl+a ctrl+c
    local held="" deadline=$((SECONDS + 5))
    while [ -z "$held" ] && ((SECONDS < deadline)); do
        sleep 0.05
        held=$(timeout 5 xclip -selection clipboard -o 2>/dev/null) || true
    done
    expect_same "$language: the field holds what was typed" "$(printf '%q' "$1")" "$(printf '%q' "$held")"
    press_ok
}

# message_pixels: the message label as the screen shows it, as a checksum.
message_pixels() {
    local left top width height
    read -r left top width height <<<"${PLACE[Label8]}"
    import -window root -crop "$((width / TWIPS_PER_PIXEL))x$((height / TWIPS_PER_PIXEL))+$((WINDOW_X + left / TWIPS_PER_PIXEL))+$((WINDOW_Y + top / TWIPS_PER_PIXEL))" \
        -depth 8 rgb:- | md5sum | cut -d' ' -f1
}
# knob SWITCH(0-3) upper|lower: the knob's name.
knob() {
    if [ "$2" = upper ]; then echo "${KNOB_UPPER[$1]}"; else echo "${KNOB_LOWER[$1]}"; fi
}
# The knobs as the screen shows them: for SW1 to SW4 "lower" where the lower knob is the
# filled one, "upper" where the upper one is, else what each shows.
shown_knobs() {
    local sw upper lower positions=()
    screenshot "$work/result.png"
    for sw in 0 1 2 3; do
        upper=$(colour_at "$work/result.png" "$(centre_of "$(knob "$sw" upper)")")
        lower=$(colour_at "$work/result.png" "$(centre_of "$(knob "$sw" lower)")")
        if [ "$upper" = "${BACKGROUND[$(knob "$sw" upper)]}" ] && [ "$lower" = "${BEHIND[$(knob "$sw" lower)]}" ]; then
            positions+=(upper)
        elif [ "$lower" = "${BACKGROUND[$(knob "$sw" lower)]}" ] && [ "$upper" = "${BEHIND[$(knob "$sw" upper)]}" ]; then
            positions+=(lower)
        else
            positions+=("$upper/$lower")
        fi
    done
    echo "${positions[*]}"
}
# expected_knobs LOWER-KNOBS: the same from the outcome's bits (bit 0: SW1).
expected_knobs() {
    local sw positions=()
    for sw in 0 1 2 3; do
        if (($1 >> sw & 1)); then positions+=(lower); else positions+=(upper); fi
    done
    echo "${positions[*]}"
}

start_xvfb
start_idle_client
mapfile -t keysyms <"$work/keysyms"
map_keys "${keysyms[@]}"
declare -A message_kind=()
for locale in "${locales[@]}"; do
    language=${locale/_/-}
    echo "== LC_ALL=$locale.UTF-8"
    locale -a | grep -qix "$locale.utf8" ||
        { echo "FAIL the locale $locale.UTF-8 is not generated (scripts/setup-debian does that)"; exit 1; }
    start_program "$program" LC_ALL="$locale.UTF-8"
    message_kind=()
    type_temperature "$FIRST_ABOVE_RANGE"
    message_kind[$(message_pixels)]=1
    type_temperature abc
    message_kind[$(message_pixels)]=2
    expect_same "the two messages drawn apart" 2 "${#message_kind[@]}"

    while IFS=$'\t' read -r tag outcome resistance lower text; do
        [ "$tag" = "$language" ] || continue
        type_checked "$text"
        if [ "$outcome" = 0 ]; then
            if step2_shown && ! message_shown; then
                expect_same "$language '$text': resistance" "$resistance" "$(read_text3)"
                expect_same "$language '$text': SW1-SW4" "$(expected_knobs "$lower")" "$(shown_knobs)"
            else
                expect_same "$language '$text'" "a result" "a message"
            fi
        elif message_shown && ! step2_shown; then
            expect_same "$language '$text': message" "$outcome" "${message_kind[$(message_pixels)]:-another one}"
        else
            expect_same "$language '$text'" "message $outcome" "no message"
        fi
    done <"$work/expected.tsv"

    stop_program
done

echo "typed texts: $PASSES passed, $FAILURES failed"
[ "$FAILURES" -eq 0 ]
