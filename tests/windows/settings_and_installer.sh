#!/usr/bin/env bash
# The Windows program under Wine: a decimal sign changed in the regional settings is the
# one it reads and writes; its installer installs silently, the program starts from the
# Start-menu entry, and the uninstaller leaves nothing behind.
# Usage: settings_and_installer.sh LAUNCHER SETUP.exe   (WINEPREFIX set; LAUNCHER runs
#        the program from the zip)
set -uo pipefail
launcher=$(realpath "$1")
setup=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
# shellcheck source=../e2e/xsession.sh
source "$here/../e2e/xsession.sh"
work=$(mktemp -d)
trap '[ -n "${PROGRAM_PID:-}" ] && kill "$PROGRAM_PID" 2>/dev/null; stop_xvfb; rm -rf "$work"' EXIT
export WINEDEBUG=-all

# end_program: presses "Ende" and waits for the launcher to end; its status in ENDED, 124
# if it still runs after 20 s (then it is stopped).
end_program() {
    click_at "${COMMAND2[@]}"
    ENDED=0
    if timeout 20 tail --pid="$PROGRAM_PID" -f /dev/null; then
        wait "$PROGRAM_PID" || ENDED=$?
    else
        ENDED=124
        kill "$PROGRAM_PID" 2>/dev/null
    fi
    PROGRAM_PID=""
}
international='HKCU\Control Panel\International'

start_xvfb
echo "== a decimal comma set in the regional settings of an English (US) format"
LC_ALL=en_US.UTF-8 wine reg add "$international" /v sDecimal /t REG_SZ /d , /f >/dev/null 2>&1
wineserver --wait
start_program "$launcher" LC_ALL=en_US.UTF-8
type_temperature 100
expect_same "resistance for 100 with the decimal comma" "138,5055" "$(read_text3)"
end_program
expect_same "'Ende' ends the program" 0 "$ENDED"
LC_ALL=en_US.UTF-8 wine reg delete "$international" /v sDecimal /f >/dev/null 2>&1
wineserver --wait

echo "== the installer, silently"
wine "$setup" /S
wineserver --wait
drive=$WINEPREFIX/drive_c
installed=$(find "$drive" -path '*/Orvik Konfiguration/orvik-config.exe' -print -quit)
expect_same "installed program" "yes" "$([ -n "$installed" ] && echo yes || echo no)"
shortcut=$(find "$drive" -name 'Orvik Konfiguration.lnk' -print -quit)
expect_same "Start-menu entry" "yes" "$([ -n "$shortcut" ] && echo yes || echo no)"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
registered=$(wine reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' | grep -c 'DisplayName.*Orvik Konfiguration')
expect_same "listed under installed programs" 1 "$registered"

if [ -n "$shortcut" ]; then
    # As a click on the Start-menu entry does: the shortcut opened with its target. Wine's
    # "start" returns as soon as the program runs, even with /wait, so the launcher then
    # lasts as long as the program's own process, found by its installed path.
    cat >"$work/from-start-menu" <<LAUNCH
#!/bin/sh
wine start /unix "$shortcut" || exit
for _ in \$(seq 100); do
    pid=\$(pgrep -f 'Orvik Konfiguration.orvik-config\.exe\$' | head -n1)
    [ -n "\$pid" ] && exec tail --pid="\$pid" -f /dev/null
    sleep 0.1
done
echo "the program did not start from its shortcut" >&2
exit 1
LAUNCH
    chmod +x "$work/from-start-menu"
    start_program "$work/from-start-menu" LC_ALL=de_DE.UTF-8
    type_temperature 100
    expect_same "resistance for 100, installed program" "138,5055" "$(read_text3)"
    end_program
    # The launcher's status: 0 once the program's process has ended (its own exit status
    # is not to be had from outside; the zip's program above shows that).
    expect_same "'Ende' ends the installed program" 0 "$ENDED"
fi

echo "== the uninstaller, silently"
# Windows keeps files of a running program: wait until it has gone for good.
for _ in $(seq 100); do
    pgrep -f 'orvik-config\.exe' >/dev/null || break
    sleep 0.2
done
if [ -n "$installed" ]; then
    wine "$(dirname "$installed")/Uninstall.exe" /S
    wineserver --wait
    sleep 1
    wineserver --wait
fi
expect_same "program folder removed" "gone" "$([ -e "$(dirname "${installed:-/nonexistent/x}")" ] && echo left || echo gone)"
expect_same "Start-menu entry removed" "gone" "$([ -e "${shortcut:-/nonexistent}" ] && echo left || echo gone)"
registered=$(wine reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' | grep -c 'DisplayName.*Orvik Konfiguration')
expect_same "no longer listed under installed programs" 0 "$registered"

echo "installer: $PASSES passed, $FAILURES failed"
[ "$FAILURES" -eq 0 ]
