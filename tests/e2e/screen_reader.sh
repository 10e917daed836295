#!/usr/bin/env bash
# The program with the Linux desktop's screen reader stack, in a D-Bus session of its own:
# Xvfb, openbox for the focus, the AT-SPI bus. First atspi_check.py checks roles, names and
# notifications through pyatspi; then Orca, speaking through speech-dispatcher into a file,
# must say the range message after "500" + o.k. and the result after "100" + o.k.
#
# Everything runs in a process namespace of its own: Orca looks for other Orcas of the
# same user by process name, and would refuse to start beside a developer's screen reader
# or a second run of this test; here it sees none, and can reach none. The namespace's
# processes all end with it.
# Usage: screen_reader.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
if [ -z "${ORVIK_SCREEN_READER_SESSION:-}" ]; then
    own_user=()
    [ "$(id -u)" -eq 0 ] || own_user=(--user --map-root-user)  # a namespace without root
    exec env ORVIK_SCREEN_READER_SESSION=1 unshare "${own_user[@]}" --pid --fork --mount-proc \
        dbus-run-session -- "$0" "$@"
fi
# shellcheck source=xsession.sh
source "$here/xsession.sh"
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
mkdir -m 700 "$XDG_RUNTIME_DIR"
pids=()
# shellcheck disable=SC2317  # run by the trap
cleanup() {
    kill ${PROGRAM_PID:+"$PROGRAM_PID"} "${pids[@]}" 2>/dev/null || true
    stop_xvfb || true
    rm -rf "$work"
}
trap cleanup EXIT
# until_true SECONDS COMMAND...: runs COMMAND until it succeeds, for at most SECONDS.
until_true() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}
start_xvfb
openbox >/dev/null 2>&1 &
pids+=($!)
# A window mapped before the window manager runs would get no focus.
# shellcheck disable=SC2317  # run by until_true
window_manager_up() { xprop -root -notype _NET_SUPPORTING_WM_CHECK | grep 'window id'; }
until_true 20 window_manager_up || {
    echo "the window manager did not start"
    exit 1
}
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
# shellcheck disable=SC2317  # run by until_true
a11y_bus_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep 'boolean true'
}
until_true 20 a11y_bus_up || { echo "the AT-SPI bus did not start"; exit 1; }

failures=0
/usr/bin/python3 "$here/atspi_check.py" "$program" || failures=$((failures + 1))

# speech-dispatcher with a module that writes each utterance on a line of spoken.txt.
spoken=$work/spoken.txt
touch "$spoken"
mkdir -p "$work/speechd/modules"
cat >"$work/speechd/speechd.conf" <<CONF
AddModule "capture" "sd_generic" "capture.conf"
DefaultModule capture
DefaultLanguage "de"
# No sound: libao's null driver (see .libao below); the words go to the file.
AudioOutputMethod "libao"
LogLevel 2
LogDir "$work"
CONF
cat >"$work/speechd/modules/capture.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>$spoken"
GenericCmdDependency "espeak-ng"
AddVoice "de" "MALE1" "de"
AddVoice "en" "MALE1" "en"
DefaultVoice "de"
GenericLanguage "de" "de" "utf-8"
GenericLanguage "en" "en" "utf-8"
CONF
echo "default_driver=null" >"$work/.libao"
HOME=$work speech-dispatcher -s -t 0 -C "$work/speechd" >/dev/null 2>&1 &
pids+=($!)
# Orca started before the socket is there would start a speech-dispatcher of its own,
# which speaks into no file.
until_true 20 test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" || {
    echo "speech-dispatcher did not start"
    exit 1
}
mkdir -p "$work/orca"
# In German, as the technicians who use the program hear it.
LANG=de_DE.UTF-8 LANGUAGE=de orca -u "$work/orca" --debug-file "${ORVIK_ORCA_DEBUG:-/dev/null}" >"$work/orca.log" 2>&1 &
pids+=($!)

# Orca's utterances from line FROM (1 unless given) on, joined into one line: Orca speaks a
# sentence at a time, and blanks are squeezed.
said() { tail -n +"${1:-1}" "$spoken" | tr -s '\n ' '  '; }
# waits_for TEXT SECONDS [FROM]: until Orca has said TEXT, since line FROM.
waits_for() {
    local deadline=$((SECONDS + $2))
    until said "${3:-1}" | grep -F -- "$1" >/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}
# expect_spoken TEXT: Orca says TEXT in answer to the last step.
expect_spoken() {
    if waits_for "$1" 10 "$step_start"; then echo "ok   Orca says: $1"; else
        echo "FAIL Orca did not say: $1"; failures=$((failures + 1)); fi
}
# expect_spoken_once TEXT: Orca says TEXT once, and only once, in answer to the last step.
expect_spoken_once() {
    local times
    times=$(said "$step_start" | { grep -oF -- "$1" || true; } | wc -l)
    if [ "$times" -eq 1 ]; then echo "ok   Orca says once: $1"; else
        echo "FAIL Orca says $times times: $1"; failures=$((failures + 1)); fi
}
# expect_unspoken TEXT WHY: Orca has not said TEXT in answer to the last step.
expect_unspoken() {
    if said "$step_start" | grep -F -- "$1" >/dev/null; then
        echo "FAIL Orca said: $1 ($2)"; failures=$((failures + 1)); else
        echo "ok   Orca does not say: $1 ($2)"; fi
}
# step KEYS...: presses KEYS (xdotool names; "type:TEXT" types TEXT) as the next step.
step() {
    step_start=$(($(wc -l <"$spoken") + 1))
    local key
    for key in "$@"; do
        case $key in
            type:*) xdotool type --delay 80 -- "${key#type:}" ;;
            *) xdotool key --delay 150 "$key" ;;
        esac
    done
}
# review_back_to TEXT: flat review, line by line upwards, until Orca says TEXT.
review_back_to() {
    step_start=$(($(wc -l <"$spoken") + 1))
    for _ in $(seq 20); do
        xdotool key KP_Home  # flat review: the line above
        waits_for "$1" 2 "$step_start" && break
    done
    expect_spoken "$1"
}
# Orca is ready when it has said that it runs.
waits_for "Bildschirmleser an" 30 || echo "note: Orca did not say that it runs"
step_start=1
start_program "$program" LC_ALL=de_DE.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 || exit 1
xdotool windowactivate --sync "$WINDOW_ID" 2>/dev/null || true
expect_spoken "Schalt-Temperatur in Grad Celsius"
expect_spoken "-200 °C bis +478 °C, dann mit Tab weiter zu o.k."
step type:500 Tab space
expect_spoken "Der Schaltbereich kann nur zwischen -200°C und +478°C liegen"
step shift+Tab type:100 Tab space
expect_spoken "138,5055 Ohm. SW1 unten, SW2 oben, SW3 oben, SW4 oben."
# On to the value by Tab: its name, the value whole and once, and the switches, SW5 and SW6
# with what they choose.
step Tab Tab
expect_spoken "Widerstand PT100 in Ohm Text. 138,5055 ausgewählt. SW1 unten, SW2 oben"
expect_spoken "SW5 nach Wahl: oben Öffner, unten Schließer."
expect_spoken_once "138,5055"
expect_unspoken "138,505 " "the value cut short"
# The switches, as flat review finds them on the screen: SW1 to SW6 on one line, in order,
# and above them the mark that says which row is "oben".
review_back_to "SW1 unten SW2 oben SW3 oben SW4 oben SW5 nach Wahl: oben Öffner, unten Schließer SW6 nach Wahl: oben 1% Hysterese, unten keine Hysterese"
review_back_to "ON = oben"
# An edit of the resistance field (back onto it by keyboard, which ends the flat review
# read before): flat review's first place, the window's top left, where the hidden
# announcement lies, is the logo, and nothing of the result announced before is said.
step Escape shift+Tab Tab type:9
step Insert+KP_Home
expect_spoken "Logo Orvik"
expect_unspoken "Ohm. SW1 unten" "the announced result after its value is edited"
# Back to the field, by keyboard only, and a new number: nothing of the old result stays.
step Escape shift+Tab shift+Tab shift+Tab type:-35 Tab Tab Tab
expect_spoken "Logo Orvik"
expect_unspoken "Widerstand PT100 in Ohm" "the old result after an edit"
# The new number's result, and back onto the field: the number whole.
step shift+Tab shift+Tab space
expect_spoken "86,"
step shift+Tab
expect_spoken "Schalt-Temperatur in Grad Celsius Text. -35 ausgewählt."
expect_spoken_once "-35"
if [ -n "${ORVIK_ORCA_DEBUG:-}" ]; then
    cat "$work/orca.log" "$work"/*.log 2>/dev/null | tail -40
fi
echo "--- what Orca said:"
cat "$spoken"
echo "---"
if [ "$failures" -eq 0 ]; then echo "screen reader: all passed"; else
    echo "screen reader: $failures failed"; fi
exit $((failures > 0))
