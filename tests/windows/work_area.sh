#!/usr/bin/env bash
# The cross-built work-area test (ui_work_area_test.exe) under Wine as on a 1366 × 768
# laptop at 125 %: a Wine desktop of that size with its task bar, at 120 dpi, in an Xvfb
# and a Wine prefix of its own. ORVIK_EXPECTED_FIT passes through to the test. Needs
# ORVIK_QT_WINDOWS (scripts/windows-qt prints it).
# Usage: tests/windows/work_area.sh PATH/TO/ui_work_area_test.exe
set -euo pipefail
test_program=$1
here=$(dirname "$(realpath "$0")")
# shellcheck source=../e2e/xsession.sh
source "$here/../e2e/xsession.sh"
work=$(mktemp -d)
# shellcheck disable=SC2317  # run by the EXIT trap
cleanup() {
    WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb 1600x900  # room for the Wine desktop's own window
WINEPREFIX=$("$here/wine-prefix" "$work/prefix")
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine links the user's shell folders (Desktop, Documents, …) to the Linux home; this
# desktop shows its Desktop folder, so each becomes a folder inside the prefix instead.
for folder in "$WINEPREFIX"/drive_c/users/*/*; do
    if [ -L "$folder" ]; then
        rm "$folder"
        mkdir "$folder"
    fi
done
# Every program of the prefix in one desktop of 1366 × 768; Wine gives the desktop named
# "shell" a task bar, which the work area leaves out. 120 dpi, as Windows sets it for 125 %.
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d shell /f >/dev/null
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v shell /d 1366x768 /f >/dev/null
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 120 /f >/dev/null
wineserver --wait
QT_QPA_PLATFORM=windows "$here/wine-run" "$test_program"
