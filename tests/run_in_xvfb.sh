#!/usr/bin/env bash
# Runs a command in an Xvfb of its own, on a free display, and ends that Xvfb afterwards.
# With --accessibility (given first), in a D-Bus session of its own too, with the AT-SPI bus
# running and Qt's accessibility switched on, so that Qt reports accessibility events as it
# does to a screen reader. --screen gives the screen's size (1024x768 unless given);
# --panel starts a window manager that keeps that many pixels at the bottom free.
# Usage: run_in_xvfb.sh [--accessibility] [--screen WIDTHxHEIGHT] [--panel PIXELS]
#            COMMAND [ARGUMENT...]
set -euo pipefail
if [ "${1:-}" = --accessibility ] && [ -z "${ORVIK_OWN_SESSION_BUS:-}" ]; then
    exec env ORVIK_OWN_SESSION_BUS=1 dbus-run-session -- "$0" "$@"
fi
here=$(dirname "$(realpath "$0")")
# shellcheck source-path=SCRIPTDIR source=e2e/xsession.sh
source "$here/e2e/xsession.sh"
begin_session
accessibility=0 screen=1024x768 panel=""
while :; do
    case ${1:-} in
        --accessibility) accessibility=1; shift ;;
        --screen) screen=$2; shift 2 ;;
        --panel) panel=$2; shift 2 ;;
        *) break ;;
    esac
done
# Nothing is written into HOME: the caches of the window manager and of the AT-SPI bus go
# into the session's folder, and a Qt program, which without a session bus would have
# libdbus start one (dbus-launch, which writes under HOME and outlives the program), is
# told that there is none, as orvik-config tells itself.
export XDG_CACHE_HOME=$WORK/cache
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || export DBUS_SESSION_BUS_ADDRESS=disabled:
start_xvfb "$screen"
[ -z "$panel" ] || start_window_manager "$panel"
if [ "$accessibility" -eq 1 ]; then
    start_accessibility_bus
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
fi
status=0
"$@" || status=$?
exit "$status"
