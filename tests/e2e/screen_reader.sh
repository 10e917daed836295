#!/usr/bin/env bash
# The program with the Linux desktop's screen reader stack, in a session of its own (see
# orca_session.sh): first atspi_check.py checks roles, names and notifications through
# pyatspi; then Orca, speaking through speech-dispatcher into a file, must say the range
# message after "500" + o.k. and the result after "100" + o.k., read the value and the
# switches, and leave nothing of an old result after an edit; in the windows "Gerät prüfen"
# and "Messstellenliste", the answers to their keys.
# Usage: screen_reader.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
# shellcheck source=orca_session.sh
source "$here/orca_session.sh"
enter_screen_reader_session "$0" "$program"
[ -x "$program" ] || { echo "the session's user $(id -un) cannot run $program" >&2; exit 1; }
begin_session
WM_FOCUS_NEW=no
start_accessible_desktop

/usr/bin/python3 "$here/atspi_check.py" "$program" || FAILURES=$((FAILURES + 1))

start_orca
start_program_heard "$program" LC_ALL=de_DE.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
expect_spoken "Schalt-Temperatur in Grad Celsius"
expect_spoken "$(expected_text fieldDescription)"
step type:500 Tab space
expect_spoken "$(expected_text outOfRange)"
step shift+Tab type:100 Tab space
# The first result, with step 2's heading, which no focus reaches.
expect_spoken "138,5055 Ohm. 2. Schalter einstellen: SW1 unten, SW2 oben, SW3 oben, SW4 oben."
# On to the value by Tab: its name, the value whole and once, and the switches, SW5 and SW6
# with what they choose, past "Ende" and "Gerät prüfen …". Each answer that the program's
# events bring ends with a move of the focus, which the program reports after them (see
# finish_step).
step Tab Tab Tab
expect_spoken "Widerstand PT100 in Ohm Text. 138,5055 ausgewählt. SW1 unten, SW2 oben"
expect_spoken "SW5 nach Wahl: oben Öffner, unten Schließer."
finish_step "Ende: Programm beenden Druckknopf." xdotool key shift+Tab shift+Tab
expect_spoken_once "138,5055"
expect_unspoken "138,505 " "the value cut short"
# The switches, as flat review finds them on the screen from "Ende" down: the mark that
# says which row is "oben", and below it SW1 to SW6 on one line, in order.
review_to "ON = oben"
review_to "SW1 unten SW2 oben SW3 oben SW4 oben SW5 nach Wahl: oben Öffner, unten Schließer SW6 nach Wahl: oben 1% Hysterese, unten keine Hysterese"
# An edit of the resistance field (back onto it by keyboard, which ends the flat review
# read before): flat review's first place, the window's top left, where the hidden
# announcement lies, is the logo, and nothing of the result announced before is said
# (Orca says the line as one message).
step Escape Tab Tab type:9
step Insert+KP_Home
expect_spoken "Logo Orvik"
expect_unspoken "Ohm. SW1 unten" "the announced result after its value is edited"
# Back to the field, by keyboard only, and a new number: nothing of the old result stays,
# and Tab goes from "Gerät prüfen …" on to the field, past the logo.
step Escape shift+Tab shift+Tab shift+Tab shift+Tab type:-35 Tab Tab Tab
expect_spoken "Gerät prüfen: eigenes Fenster"
finish_step "Schalt-Temperatur in Grad Celsius Text." xdotool key Tab
expect_unspoken "Widerstand PT100 in Ohm" "the old result after an edit"
expect_unspoken "Logo Orvik" "the logo as a Tab stop"
# The new number's result, and back onto the field: the number whole.
step Tab space
expect_spoken "86,"
step shift+Tab
expect_spoken "Schalt-Temperatur in Grad Celsius Text. -35 ausgewählt."
finish_step "o.k.: Schalterstellung berechnen Druckknopf." xdotool key Tab
expect_spoken_once "-35"
# The window "Gerät prüfen", from "o.k." by keyboard past "Ende": SW2 down by Space and the
# span that setting serves, said once; a resistance with Enter and its temperature, once.
step Tab Tab space
expect_spoken "Gerät prüfen"
expect_spoken "SW1 unten"
step Tab space
expect_spoken "Schalt-Temperatur von -75 °C bis -32 °C"
finish_step "SW3 unten" xdotool key Tab
expect_spoken_once "Schalt-Temperatur von -75 °C bis -32 °C"
step Tab Tab type:100 Return
expect_spoken "0,00 °C"
finish_step "o.k.: Temperatur des Widerstands berechnen" xdotool key Tab
expect_spoken_once "0,00 °C"
# The window "Messstellenliste", from "o.k." by keyboard past "Schließen": the field's name;
# two points typed, the second out of range, and "Liste berechnen" by Space: the row count,
# said once; on to the table, its rows; on to "Als CSV speichern".
step Tab Tab space
expect_spoken "$(expected_text listTitle)"
expect_spoken "$(expected_text listFieldLabel)"
step type:"TT 1;100" Return type:"TT 2;500" Tab
expect_spoken "$(expected_text listReadCaption)"
step space
expect_spoken "$(expected_text listTwoPoints)"
finish_step "Datei öffnen" xdotool key Tab
expect_spoken_once "$(expected_text listTwoPoints)"
step Tab
expect_spoken "$(expected_text listTableName)"
expect_spoken "Tabelle mit 2 Zeilen"
# Down and Up: a row is read whole, cell by cell, the message of a point out of range too.
step Down
expect_spoken "TT 2. 500."
expect_spoken "$(expected_text outOfRange)"
step Up
expect_spoken "TT 1. 100. 138,5055. unten. oben. oben. oben."
step Tab Tab
expect_spoken "$(expected_text listSaveCsvCaption)"
end_screen_reader_test "screen reader"
