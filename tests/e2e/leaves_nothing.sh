#!/usr/bin/env bash
# The program leaves nothing behind: started in an empty HOME, once without a D-Bus
# session bus (DBUS_SESSION_BUS_ADDRESS unset, where libdbus would start one through
# dbus-launch, which dbus-x11 brings) and once with one, and ended by "Ende", it leaves no
# process that it started (none that was not there before it) and HOME empty. In a process
# namespace of its own, where only this test's processes are seen; the processes are
# checked before the X server ends, as a bus started by dbus-launch ends with it.
# Usage: leaves_nothing.sh PATH/TO/orvik-config
set -euo pipefail
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
command -v dbus-launch >/dev/null || {
    echo "dbus-launch is missing (the package dbus-x11): without it no bus is started for" \
        "the program, whatever it does, and this test would show nothing" >&2
    exit 1
}
if [ -z "${ORVIK_OWN_PROCESS_NAMESPACE:-}" ]; then
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(--user --map-root-user)
    exec env ORVIK_OWN_PROCESS_NAMESPACE=1 unshare "${as_root[@]}" --pid --fork --kill-child \
        --mount-proc "$0" "$@"
fi
# shellcheck source=xsession.sh
source "$here/xsession.sh"
begin_session

# running_processes: "PID NAME" of each process of the namespace that runs (an ended one
# not yet waited for does not), but the shell that lists them; read by the shell alone,
# which starts no process that would be listed.
running_processes() {
    local entry pid stat name
    for entry in /proc/[0-9]*; do
        pid=${entry#/proc/}
        [ "$pid" != "$BASHPID" ] || continue
        { read -r stat <"$entry/stat" && read -r name <"$entry/comm"; } 2>/dev/null || continue
        stat=${stat##*) }
        [ "${stat%% *}" != Z ] || continue
        echo "$pid $name"
    done
}

# run_and_close WHAT ENV=VALUE...: the program in an empty HOME, ended by "Ende"; then what
# it left.
run_and_close() {
    local what=$1 before after left
    shift
    mkdir -m 700 "$WORK/home" "$WORK/runtime"
    before=$(running_processes)
    start_program "$program" HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/runtime" "$@"
    click_on Command2
    program_ends 30 || PROGRAM_STATUS="still running"
    stop_program
    expect_same "$what: 'Ende' ends the program" 0 "$PROGRAM_STATUS"
    after=$(running_processes)
    left=$(comm -13 <(sort <<<"$before") <(sort <<<"$after"))
    expect_same "$what: processes left that it started" "" "$left"
    expect_same "$what: files in HOME" "" "$(find "$WORK/home" -mindepth 1)"
    rm -rf "${WORK:?}/home" "${WORK:?}/runtime"
}

start_xvfb
unset DBUS_SESSION_BUS_ADDRESS
run_and_close "without a session bus"

# A session bus of the test's own, started before the program.
dbus-daemon --session --nofork --print-address=3 3>"$WORK/bus" >/dev/null 2>&1 &
HELPER_PIDS+=($!)
wait_until "the session bus's address" 30 test -s "$WORK/bus"
run_and_close "with a session bus" DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$WORK/bus")"
echo "$PASSES passed, $FAILURES failed"
exit $((FAILURES > 0))
