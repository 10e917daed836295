#!/usr/bin/env bash
# Runs a command in an Xvfb of its own, on a free display, and ends that Xvfb afterwards.
# With --accessibility, in a D-Bus session of its own too, with the AT-SPI bus running and
# Qt's accessibility switched on, so that Qt reports accessibility events as it does to a
# screen reader.
# Usage: run_in_xvfb.sh [--accessibility] COMMAND [ARGUMENT...]
set -euo pipefail
if [ "${1:-}" = --accessibility ] && [ -z "${ORVIK_OWN_SESSION_BUS:-}" ]; then
    exec env ORVIK_OWN_SESSION_BUS=1 dbus-run-session -- "$0" "$@"
fi
here=$(dirname "$(realpath "$0")")
# shellcheck source-path=SCRIPTDIR source=e2e/xsession.sh
source "$here/e2e/xsession.sh"
begin_session
start_xvfb
if [ "${1:-}" = --accessibility ]; then
    shift
    start_accessibility_bus
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
fi
status=0
"$@" || status=$?
exit "$status"
