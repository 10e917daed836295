#!/usr/bin/env bash
# Checks the built Debian package: its metadata validates, it holds the expected files,
# and the program unpacked from it into a temporary root starts and shows its window.
# Usage: packaging/check_package.sh PATH/TO/orvik-config_VERSION_ARCH.deb   (the window's
#        places from ORVIK_LAYOUT, else from the layout.json beside the package, as CPack
#        leaves it in the build folder)
set -euo pipefail
deb=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
root=$(mktemp -d)
failures=0
export ORVIK_LAYOUT=${ORVIK_LAYOUT:-$(dirname "$deb")/layout.json}
# shellcheck source=../tests/e2e/xsession.sh
source "$here/../tests/e2e/xsession.sh"
trap '[ -z "${PROGRAM_PID:-}" ] || kill "$PROGRAM_PID" 2>/dev/null || true; stop_xvfb; rm -rf "$root"' EXIT

check() {  # check WHAT COMMAND...
    local what=$1
    shift
    if "$@" >/dev/null 2>&1; then
        echo "ok   $what"
    else
        echo "FAIL $what"
        "$@" || true
        failures=$((failures + 1))
    fi
}

# in_listing FILE: the package holds ./FILE.
listing=$(dpkg -c "$deb")
in_listing() {
    awk -v path="./$1" '$6 == path { found = 1 } END { exit !found }' <<<"$listing"
}
# field_names FIELD NAME: the package's control FIELD (Depends, Recommends) names NAME.
field_names() {
    local value
    value=$(dpkg-deb -f "$deb" "$1")
    sed 's/^ *//; s/[ (].*//' <<<"${value//[,|]/$'\n'}" | grep -x -- "$2" >/dev/null
}
for file in usr/bin/orvik-config usr/bin/orvik-calc usr/share/man/man1/orvik-calc.1.gz \
    usr/share/applications/de.orvik.config.desktop \
    usr/share/doc/orvik-config/copyright \
    usr/share/doc/orvik-config/changelog.gz \
    usr/share/man/man1/orvik-config.1.gz \
    usr/share/metainfo/de.orvik.config.metainfo.xml \
    usr/share/icons/hicolor/16x16/apps/de.orvik.config.png \
    usr/share/icons/hicolor/48x48/apps/de.orvik.config.png \
    usr/share/icons/hicolor/128x128/apps/de.orvik.config.png \
    usr/share/icons/hicolor/256x256/apps/de.orvik.config.png; do
    check "package holds /$file" in_listing "$file"
done
check "depends on Qt's platform plugins" field_names Depends qt6-qpa-plugins
check "depends on fonts-liberation" field_names Depends fonts-liberation
check "depends on Qt's German texts" field_names Depends qt6-translations-l10n
check "recommends qt6-wayland" field_names Recommends qt6-wayland
check "lintian finds no error and no warning" lintian --fail-on error,warning "$deb"

dpkg-deb -x "$deb" "$root"
check "no empty or relative RUNPATH entry" "$here/../tests/runpath.sh" "$root"
check "desktop entry validates" desktop-file-validate "$root/usr/share/applications/de.orvik.config.desktop"
check "AppStream metadata validates" appstreamcli validate --no-net \
    "$root/usr/share/metainfo/de.orvik.config.metainfo.xml"
check "AppStream metadata validates with network checks too" appstreamcli validate \
    "$root/usr/share/metainfo/de.orvik.config.metainfo.xml"

# The command line needs no display: 100 °C as the window answers it (IEC 60751: 138,5055 Ω).
calc_answers() {
    [ "$(LC_ALL=de_DE.UTF-8 "$root/usr/bin/orvik-calc" 100)" = \
        "100: 138,5055 Ohm; SW1 unten, SW2 oben, SW3 oben, SW4 oben" ]
}
check "the unpacked orvik-calc answers" calc_answers
check "orvik-calc's manual page reads without warnings" sh -c \
    "! man --warnings -l '$root/usr/share/man/man1/orvik-calc.1.gz' 2>&1 >/dev/null | grep ."

start_xvfb
if start_program "$root/usr/bin/orvik-config"; then
    echo "ok   the unpacked program shows its window"
    click_on Command2
    if timeout 10 tail --pid="$PROGRAM_PID" -f /dev/null; then
        PROGRAM_PID=""
        echo "ok   and ends on 'Ende'"
    else
        echo "FAIL the unpacked program did not end on 'Ende'"
        failures=$((failures + 1))
    fi
else
    echo "FAIL the unpacked program shows no window"
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
