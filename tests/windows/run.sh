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
# The groups of tests below run side by side, each with its output in a log of its own,
# shown when all have ended: most of their time is Wine starting programs and waiting on its
# server, not the processor (one after another, they kept two cores a fifth busy). Each has
# a Wine prefix of its own where it changes the regional settings or installs.
group_names=() group_pids=()
# Starts a group in the background: start_group NAME COMMAND [ARGUMENT...]
start_group() {
    local name=$1
    shift
    group_names+=("$name")
    "$@" >"$work/group-${#group_names[@]}.log" 2>&1 &
    group_pids+=($!)
}
# Waits for every group, shows each one's output in the order they were started, and fails
# if any of them failed, naming them.
finish_groups() {
    local i failed=()
    for i in "${!group_pids[@]}"; do
        echo "== Windows: ${group_names[i]}"
        wait "${group_pids[i]}" || failed+=("${group_names[i]}")
        cat "$work/group-$((i + 1)).log"
    done
    group_pids=()
    if [ ${#failed[@]} -gt 0 ]; then
        printf 'FAIL %s\n' "${failed[@]}"
        return 1
    fi
}
# A process and all it started, ended: end_tree PID
end_tree() {
    local child
    for child in $(pgrep -P "$1" || true); do end_tree "$child"; done
    kill "$1" 2>/dev/null || true
}
# Ends what is still running when the script ends early, and the Wine servers of every
# prefix made here.
end_all() {
    local pid prefix
    for pid in "${group_pids[@]}"; do end_tree "$pid"; done
    for prefix in "$work"/*/; do
        if [ -f "$prefix/system.reg" ]; then WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; fi
    done
}
trap 'end_all; rm -rf "$work"' EXIT
touch "$work/started"
linux_home=$HOME
mkdir "$work/home"
export HOME=$work/home
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME

# The regional settings are German unless a test asks for others by LC_ALL, whatever the
# caller's own locale (tests/windows/wine-prefix, wine-run).
unset LC_ALL

# The zip unpacked, and what the end-to-end tests start: its program, with nothing on its
# path, in the region LC_ALL names (without LANG, which Qt for Windows would take first;
# wine-run says), in the prefix WINEPREFIX names.
setup=$(echo build/windows/orvik-config-*-win64-setup.exe)
unzip -q build/windows/orvik-config-*-win64.zip -d "$work/zip"
program=$(echo "$work"/zip/*/orvik-config.exe)
cat >"$work/orvik-config" <<LAUNCH
#!/bin/sh
WINEDEBUG=-all exec env -u LANG wine "$program" "\$@"
LAUNCH
chmod +x "$work/orvik-config"

# What the zip and the installer hold; the zip in a clean prefix, end to end.
zip_tests() {
    tests/windows/package_contents.sh build/windows/orvik-config-*-win64.zip "$setup"
    WINEPREFIX=$(tests/windows/wine-prefix "$work/clean")
    export WINEPREFIX
    tests/e2e/end_to_end.sh "$work/orvik-config"
    tests/e2e/context_menu.sh "$work/orvik-config"
    tests/e2e/enter_key.sh "$work/orvik-config"
}
# The installer over an earlier version that runs, for all users and for one user, and the
# uninstaller, in a clean prefix.
installer_tests() {
    WINEPREFIX=$(tests/windows/wine-prefix "$work/installing")
    export WINEPREFIX
    # An earlier version to install over: the same program, packed as version 0.9.0.
    (cd build/windows && cpack -G NSIS -D CPACK_PACKAGE_VERSION=0.9.0 \
        -D CPACK_PACKAGE_FILE_NAME=orvik-config-0.9.0-win64 -B "$work/older" >/dev/null)
    tests/windows/settings_and_installer.sh "$work/orvik-config" "$setup" \
        "$work/older/orvik-config-0.9.0-win64-setup.exe"
}
start_group "the zip and the installer; the zip in a clean prefix, end to end" zip_tests
start_group "the installer and the uninstaller" installer_tests
# The Windows Installer package under Wine's msiexec, in a clean prefix.
msi_tests() {
    WINEPREFIX=$(tests/windows/wine-prefix "$work/msi")
    export WINEPREFIX
    tests/windows/msi.sh build/windows/orvik-config-*-win64.zip build/windows/orvik-config-*-win64.msi
}
start_group "the Windows Installer package, under Wine's msiexec" msi_tests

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

cmake --build --preset release --target window_outcomes layout_json_file >/dev/null
# The calculation as the window calls it against the Linux build's, orvik-calc.exe's forms,
# statuses and arguments, and its answers over the corpus, in one region: region_tests
# REGION (languages.txt's name). Each region has a prefix of its own, a copy of the tests'
# one: Wine keeps one set of regional settings per prefix and sets it anew from LC_ALL
# whenever a program starts, so two regions in one prefix would take each other's.
region_tests() {
    ORVIK_REGIONS=$1 tests/front_ends/system_regions.sh build/release/tools/window_outcomes \
        build/windows/window_outcomes.exe tests/windows/wine-run
    LC_ALL=$1.UTF-8 WINEDEBUG=-all tests/cli/program.py build/windows/orvik-calc.exe wine
    ORVIK_REGIONS=$1 tests/front_ends/command_line.sh build/release/tools/window_outcomes \
        build/release/layout.json build/windows/orvik-calc.exe wine
}
wineserver --wait
mapfile -t regions < <(grep '^[a-z]' tests/front_ends/languages.txt)
for region in "${regions[@]}"; do
    cp -a "$WINEPREFIX" "$work/region-$region"
done
start_group "calculation and window tests under Wine" ctest --preset windows -j "$(nproc)"
for region in "${regions[@]}"; do
    WINEPREFIX=$work/region-$region start_group \
        "$region: the window's calculation against the Linux build's; orvik-calc.exe's forms, statuses, arguments and answers" \
        region_tests "$region"
done
finish_groups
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
