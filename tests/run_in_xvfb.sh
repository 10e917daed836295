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
pids=()
# shellcheck disable=SC2317  # run by the EXIT trap
cleanup() {
    [ ${#pids[@]} -eq 0 ] || kill "${pids[@]}" 2>/dev/null || true
    stop_xvfb
}
trap cleanup EXIT
accessibility=0 screen=1024x768 panel=""
while :; do
    case ${1:-} in
        --accessibility) accessibility=1; shift ;;
        --screen) screen=$2; shift 2 ;;
        --panel) panel=$2; shift 2 ;;
        *) break ;;
    esac
done
start_xvfb "$screen"
[ -z "$panel" ] || start_window_manager "$panel"
if [ "$accessibility" -eq 1 ]; then
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    pids+=($!)
    # Qt looks for the bus once, when it starts: wait until the bus has its name.
    has_bus() {
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
    }
    for _ in $(seq 200); do
        has_bus && break
        sleep 0.05
    done
    has_bus || { echo "run_in_xvfb.sh: the AT-SPI bus did not start" >&2; exit 1; }
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
fi
status=0
"$@" || status=$?
exit "$status"
