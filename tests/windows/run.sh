#!/usr/bin/env bash
# The Windows program's tests, after scripts/windows has built and packed it:
#  - the calculation and window tests, cross-built, under Wine (ctest --preset windows);
#  - the end-to-end test of the Linux build against the program unpacked from the zip into
#    a clean Wine prefix, under German and US settings;
#  - a changed decimal sign in the Windows regional settings;
#  - the installer, silently: installed, started from its Start-menu entry's target,
#    uninstalled with nothing left behind.
# Usage: tests/windows/run.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
ORVIK_QT_WINDOWS=$(scripts/windows-qt)
export ORVIK_QT_WINDOWS
work=$(mktemp -d)
trap 'WINEPREFIX=$work/tests wineserver -k 2>/dev/null || true; WINEPREFIX=$work/clean wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT

echo "== Windows: calculation and window tests under Wine"
WINEPREFIX=$(tests/windows/wine-prefix "$work/tests")
export WINEPREFIX
ctest --preset windows -j "$(nproc)"
wineserver -k || true

echo "== Windows: the zip in a clean Wine prefix, end to end"
WINEPREFIX=$(tests/windows/wine-prefix "$work/clean")
export WINEPREFIX
unzip -q build/windows/orvik-config-*-win64.zip -d "$work/zip"
program=$(echo "$work"/zip/*/orvik-config.exe)
# What the end-to-end test starts: the unpacked program, with nothing on its path.
cat >"$work/orvik-config" <<LAUNCH
#!/bin/sh
WINEDEBUG=-all exec wine "$program" "\$@"
LAUNCH
chmod +x "$work/orvik-config"
tests/e2e/end_to_end.sh "$work/orvik-config"
tests/windows/settings_and_installer.sh "$work/orvik-config" build/windows/orvik-config-*-win64-setup.exe
