#!/usr/bin/env bash
# Without any display the program says so in one line and exits with status 1.
set -uo pipefail
program=$1
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR=/nonexistent \
    "$program" 2>"$errors" >/dev/null
status=$?
lines=$(grep -c . "$errors")
cat "$errors"
if [ "$status" -eq 1 ] && [ "$lines" -eq 1 ] && grep -q "keine grafische Anzeige" "$errors"; then
    echo "ok: status 1 and one line"
    exit 0
fi
echo "FAIL: status $status, $lines lines"
exit 1
