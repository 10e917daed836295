#!/usr/bin/env bash
# Checks the built Debian package: its metadata validates, it holds the expected files,
# and the program unpacked from it into a temporary root starts and shows its window.
# Usage: packaging/check_package.sh PATH/TO/orvik-config_VERSION_ARCH.deb
set -euo pipefail
deb=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
root=$(mktemp -d)
failures=0
# shellcheck source=../tests/e2e/xsession.sh
source "$here/../tests/e2e/xsession.sh"
trap 'kill "${PROGRAM_PID:-}" 2>/dev/null || true; stop_xvfb || true; rm -rf "$root"' EXIT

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

listing=$(dpkg -c "$deb")
for file in usr/bin/orvik-config \
    usr/share/applications/de.orvik.config.desktop \
    usr/share/doc/orvik-config/copyright \
    usr/share/doc/orvik-config/changelog.gz \
    usr/share/man/man1/orvik-config.1.gz \
    usr/share/metainfo/de.orvik.config.metainfo.xml \
    usr/share/icons/hicolor/16x16/apps/de.orvik.config.png \
    usr/share/icons/hicolor/48x48/apps/de.orvik.config.png \
    usr/share/icons/hicolor/128x128/apps/de.orvik.config.png \
    usr/share/icons/hicolor/256x256/apps/de.orvik.config.png; do
    check "package holds /$file" grep -q " \./$file\$" <<<"$listing"
done
check "depends on Qt's platform plugins" sh -c "dpkg-deb -f '$deb' Depends | grep -q qt6-qpa-plugins"
check "depends on fonts-liberation" sh -c "dpkg-deb -f '$deb' Depends | grep -q fonts-liberation"
check "recommends qt6-wayland" sh -c "dpkg-deb -f '$deb' Recommends | grep -q qt6-wayland"
check "lintian finds no error and no warning" lintian --fail-on error,warning "$deb"

dpkg-deb -x "$deb" "$root"
check "no empty or relative RUNPATH entry" "$here/../tests/runpath.sh" "$root"
check "desktop entry validates" desktop-file-validate "$root/usr/share/applications/de.orvik.config.desktop"
check "AppStream metadata validates" appstreamcli validate --no-net \
    "$root/usr/share/metainfo/de.orvik.config.metainfo.xml"
check "AppStream metadata validates with network checks too" appstreamcli validate \
    "$root/usr/share/metainfo/de.orvik.config.metainfo.xml"

start_xvfb
if start_program "$root/usr/bin/orvik-config"; then
    echo "ok   the unpacked program shows its window"
    click_at "${COMMAND2[@]}"
    if timeout 10 tail --pid="$PROGRAM_PID" -f /dev/null; then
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
