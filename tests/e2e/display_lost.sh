#!/usr/bin/env bash
# When the X server goes away while the program runs, it says so in one German line and
# exits with status 1.
set -uo pipefail
program=$1
here=$(dirname "$(realpath "$0")")
# shellcheck source=xsession.sh
source "$here/xsession.sh"
errors=$(mktemp)
runtime=$(mktemp -d)  # so that Qt has nothing else to say
trap 'kill "${PROGRAM_PID:-}" 2>/dev/null; stop_xvfb; rm -rf "$errors" "$runtime"' EXIT
start_xvfb || exit 1
start_program "$program" XDG_RUNTIME_DIR="$runtime" 2>"$errors" || exit 1
stop_xvfb
status=124
for _ in $(seq 100); do
    if ! kill -0 "$PROGRAM_PID" 2>/dev/null; then
        wait "$PROGRAM_PID"
        status=$?
        break
    fi
    sleep 0.05
done
lines=$(grep -c . "$errors")
cat "$errors"
if [ "$status" -eq 1 ] && [ "$lines" -eq 1 ] &&
    grep -q "Verbindung zur grafischen Anzeige ist abgebrochen" "$errors"; then
    echo "ok: status 1 and one line"
    exit 0
fi
echo "FAIL: status $status, $lines lines"
exit 1
