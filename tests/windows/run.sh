#!/usr/bin/env bash
# The Windows program's tests, after scripts/windows has built and packed it:
#  - German regional settings in the tests' Wine prefix, whatever the caller's LANG;
#  - the calculation and window tests, cross-built, under Wine (ctest --preset windows);
#  - the calculation as the window calls it, under each region of
#    tests/front_ends/languages.txt set in Wine, against the Linux build's with Qt's separators;
#  - orvik-calc.exe in each of those regions (tests/cli/program.py), and its answers over the
#    corpus against the Linux build's window calculation (tests/front_ends/command_line.sh);
#  - what the zip and the installer hold (package_contents.sh);
#  - the end-to-end test of the Linux build against the program unpacked from the zip into
#    a clean Wine prefix, under German and US settings, its German context menu and Enter
#    on a focused button;
#  - a changed decimal sign in the Windows regional settings;
#  - the installer, over an earlier version that runs, for all users and for one user, and
#    the uninstaller (settings_and_installer.sh);
#  - the Windows Installer package, over an earlier version, and uninstalling it (msi.sh);
#  - the winget manifests of the installer and the package (tests/release/winget_manifests.py).
# Wine's menu builder stays off throughout, the prefixes keep the user's Desktop and other
# folders inside them, and Wine and all that runs here see a home of their own, which must
# stay empty: what lands there would have landed in the Linux user's home. The test checks
# that, and that nothing of Wine's or the program's appeared in the real home's menus,
# icons or desktop.
# Usage: tests/windows/run.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
ORVIK_QT_WINDOWS=$(scripts/windows-qt)
export ORVIK_QT_WINDOWS WINEDLLOVERRIDES="winemenubuilder.exe=d"
work=$(mktemp -d)
trap 'WINEPREFIX=$work/tests wineserver -k 2>/dev/null || true; WINEPREFIX=$work/clean wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
touch "$work/started"
linux_home=$HOME
mkdir "$work/home"
export HOME=$work/home
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME

# The regional settings are German unless a test asks for others by LC_ALL, whatever the
# caller's own locale (tests/windows/wine-prefix, wine-run).
unset LC_ALL

top=$PWD
WINEPREFIX=$(tests/windows/wine-prefix "$work/tests")
export WINEPREFIX
echo "== Windows: German regional settings in the tests' prefix, whatever the caller's LANG"
for caller in C.UTF-8 en_US.UTF-8; do
    # Qt's system locale as the window takes it; it must be de-DE (or window_outcomes says
    # which it is), with a decimal comma and a group dot.
    if (cd "$work" && LANG=$caller "$top/tests/windows/wine-run" \
        "$top/build/windows/window_outcomes.exe" --system region.json de-DE) &&
        [[ $(head -n 1 "$work/region.json") == *'"language":"de-DE","decimal":",","group":"."'* ]]; then
        echo "ok   LANG=$caller: de-DE, decimal comma, group dot"
    else
        echo "FAIL LANG=$caller: not German: $(head -c 120 "$work/region.json" 2>/dev/null)"
        exit 1
    fi
    rm -f "$work/region.json"
done

echo "== Windows: calculation and window tests under Wine"
ctest --preset windows -j "$(nproc)"
echo "== Windows: the window's calculation in each region, against the Linux build's"
cmake --build build/windows-host --target window_outcomes >/dev/null
tests/front_ends/system_regions.sh build/windows-host/tools/window_outcomes \
    build/windows/window_outcomes.exe tests/windows/wine-run
echo "== Windows: orvik-calc.exe in each region: its forms, statuses and arguments, and the"
echo "   window's answers over the corpus"
cmake --build build/windows-host --target window_outcomes layout_json_file >/dev/null
mapfile -t regions < <(grep '^[a-z]' tests/front_ends/languages.txt)
for region in "${regions[@]}"; do
    LC_ALL=$region.UTF-8 WINEDEBUG=-all tests/cli/program.py build/windows/orvik-calc.exe wine
done
tests/front_ends/command_line.sh build/windows-host/tools/window_outcomes \
    build/windows-host/layout.json build/windows/orvik-calc.exe wine
wineserver -k || true

echo "== Windows: the zip and the installer"
setup=$(echo build/windows/orvik-config-*-win64-setup.exe)
tests/windows/package_contents.sh build/windows/orvik-config-*-win64.zip "$setup"

echo "== Windows: the zip in a clean Wine prefix, end to end"
WINEPREFIX=$(tests/windows/wine-prefix "$work/clean")
export WINEPREFIX
unzip -q build/windows/orvik-config-*-win64.zip -d "$work/zip"
program=$(echo "$work"/zip/*/orvik-config.exe)
# What the end-to-end test starts: the unpacked program, with nothing on its path, in the
# region LC_ALL names (without LANG, which Qt for Windows would take first; wine-run says).
cat >"$work/orvik-config" <<LAUNCH
#!/bin/sh
WINEDEBUG=-all exec env -u LANG wine "$program" "\$@"
LAUNCH
chmod +x "$work/orvik-config"
tests/e2e/end_to_end.sh "$work/orvik-config"
tests/e2e/context_menu.sh "$work/orvik-config"
tests/e2e/enter_key.sh "$work/orvik-config"

# An earlier version to install over: the same program, packed as version 0.9.0.
(cd build/windows && cpack -G NSIS -D CPACK_PACKAGE_VERSION=0.9.0 \
    -D CPACK_PACKAGE_FILE_NAME=orvik-config-0.9.0-win64 -B "$work/older" >/dev/null)
tests/windows/settings_and_installer.sh "$work/orvik-config" "$setup" \
    "$work/older/orvik-config-0.9.0-win64-setup.exe"
echo "== Windows: the Windows Installer package, under Wine's msiexec"
tests/windows/msi.sh build/windows/orvik-config-*-win64.zip build/windows/orvik-config-*-win64.msi
echo "== Windows: the release's winget manifests of the installer and the package"
tests/release/winget_manifests.py "$setup" build/windows/orvik-config-*-win64.msi

echo "== Windows: nothing in the home, neither the tests' nor the Linux user's"
landed=$(cd "$HOME" && find . -mindepth 1)
if [ -n "$landed" ]; then
    echo "FAIL written into the home:"
    echo "$landed"
    exit 1
fi
echo "ok   the tests' home is empty"
touched=$(find "$linux_home/.local/share/applications" "$linux_home/.local/share/icons" \
    "$linux_home/.local/share/desktop-directories" "$linux_home/.local/share/mime" \
    "$linux_home/.config/menus" "$linux_home/Desktop" \
    -newer "$work/started" \( -iname '*wine*' -o -iname '*orvik*' -o -iname '*.lnk' \) \
    2>/dev/null || true)
if [ -n "$touched" ]; then
    echo "FAIL Wine wrote into the Linux home:"
    echo "$touched"
    exit 1
fi
echo "ok   nothing of Wine's in the Linux home"
