#!/usr/bin/env bash
# When the X server goes away while the program runs, it says so in one German line and
# exits with status 1.
# Usage: display_lost.sh PATH/TO/orvik-config
set -euo pipefail
program=$1
here=$(dirname "$(realpath "$0")")
# shellcheck source=xsession.sh
source "$here/xsession.sh"
begin_session
errors=$WORK/errors
runtime=$WORK/runtime  # so that Qt has nothing else to say
mkdir -m 700 "$runtime"
start_xvfb
start_program "$program" XDG_RUNTIME_DIR="$runtime" 2>"$errors"
stop_xvfb
status=124  # still running
if program_ends 30; then status=$PROGRAM_STATUS; fi
lines=$(grep -c . "$errors" || true)
cat "$errors"
if [ "$status" -eq 1 ] && [ "$lines" -eq 1 ] &&
    grep -q "Verbindung zur grafischen Anzeige ist abgebrochen" "$errors"; then
    echo "ok: status 1 and one line"
    exit 0
fi
echo "FAIL: status $status, $lines lines"
exit 1
