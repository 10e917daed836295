#!/usr/bin/env bash
# The Windows Installer package: packed again from the same build, it is the same, byte for
# byte; it holds exactly the zip's files, for all users, in German, dated as the release;
# under Wine's msiexec, silently: an earlier version (the same files packed as 0.9.0)
# installs, the new one replaces it (one entry under installed programs, with the NSIS
# installer's name, maker and version, and the new files), the installed command line
# calculates, the Start-menu shortcut starts the program; uninstalling removes the files,
# the shortcut and the entry. It refuses to install over the NSIS installer's installation.
# Usage: msi.sh ZIP MSI   (WINEPREFIX set; the build folder that packed them is MSI's)
set -euo pipefail
zip=$(realpath "$1")
msi=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
# expect_same, PASSES and FAILURES: the end-to-end tests' counted check.
# shellcheck source=../e2e/xsession.sh
source "$here/../e2e/xsession.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export WINEDEBUG=-all
build=$(dirname "$msi")
version=$(basename "$msi" | sed -n 's/^orvik-config-\(.*\)-win64\.msi$/\1/p')
product="Orvik Konfiguration"
folder="$WINEPREFIX/drive_c/Program Files/$product"

echo "== the Windows Installer package, as built"
(cd "$build" && cpack -G ZIP -B "$work/again" >/dev/null)
expect_same "packed again, the same bytes" same \
    "$(cmp -s "$msi" "$work/again/$(basename "$msi")" && echo same || echo different)"
(cd "$build" && cpack -G ZIP -D CPACK_PACKAGE_VERSION=0.9.0 \
    -D CPACK_PACKAGE_FILE_NAME=orvik-config-0.9.0-win64 -B "$work/older" >/dev/null)
older=$work/older/orvik-config-0.9.0-win64.msi
property() { msiinfo export "$1" Property | tr -d '\r' | awk -F '\t' -v name="$2" '$1 == name { print $2 }'; }
summary() { msiinfo suminfo "$1" | sed -n "s/^$2: //p"; }
expect_same "for all users" 1 "$(property "$msi" ALLUSERS)"
expect_same "its version" "$version" "$(property "$msi" ProductVersion)"
expect_same "its language" 1031 "$(property "$msi" ProductLanguage)"
expect_same "64-bit and German" "x64;1031" "$(summary "$msi" Template)"
expect_same "its code page" "1252	_ForceCodepage" "$(msiinfo export "$msi" _ForceCodepage | tr -d '\r\0' | tail -n 1)"
release_time=$(LC_ALL=C TZ=UTC date -d "@$(dpkg-parsechangelog -l "$here/../../packaging/changelog" -S Timestamp)" '+%a %b %e %T %Y')
expect_same "created at the release's time" "$release_time" "$(TZ=UTC summary "$msi" Created)"
expect_same "saved at the release's time" "$release_time" "$(TZ=UTC summary "$msi" 'Last saved')"
expect_same "the earlier version's upgrade code is the same" "$(property "$msi" UpgradeCode)" \
    "$(property "$older" UpgradeCode)"
expect_same "its product code another" yes \
    "$([ "$(property "$msi" ProductCode)" != "$(property "$older" ProductCode)" ] && echo yes || echo no)"
expect_same "its package code another" yes \
    "$([ "$(summary "$msi" 'Revision number (UUID)')" != "$(summary "$older" 'Revision number (UUID)')" ] && echo yes || echo no)"
unzip -q "$zip" -d "$work/zip"
zip_folder=$(echo "$work"/zip/*)
mkdir "$work/extracted"
(cd "$work/extracted" && msiextract "$msi" >/dev/null)
expect_same "the package's files are the zip's" "" \
    "$(diff -r "$zip_folder" "$work/extracted/$product" 2>&1)"

# reg_value KEY NAME: the value's type and data as reg.exe shows them, empty if missing.
reg_value() {
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        awk -v name="$2" '$1 == name { $1 = ""; sub(/^ +/, ""); print }' || true
}
uninstall_root='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# entries: the keys under installed programs whose DisplayName is the program's.
entries() {
    wine reg query "$uninstall_root" /s 2>/dev/null | tr -d '\r' |
        awk -v product="$product" '/^HKEY/ { key = $0 }
            $1 == "DisplayName" && $2 == "REG_SZ" { $1 = $2 = ""; sub(/^ +/, ""); if ($0 == product) print key }'
}
# shortcuts: the program's Start-menu shortcuts in the prefix (Wine's msiexec puts one for
# all users into the Wine user's Start menu).
shortcuts() { find "$WINEPREFIX/drive_c" -path '*/Start Menu/Programs/*' -name "$product.lnk"; }
msiexec() {
    local status=0
    wine msiexec "$1" "Z:${2//\//\\}" /qn || status=$?
    wineserver --wait
    echo "$status"
}

echo "== msiexec: not over an installation of the NSIS installer, for all users or one user"
for root in HKLM HKCU; do
    nsis_key="$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\orvik-config"
    wine reg add "$nsis_key" /v DisplayName /d "$product" /f >/dev/null
    # 1603, the installation failed, as the 8 bits of an exit status Linux keeps: 67.
    expect_same "$root: the package refuses (1603, of which Linux keeps 67)" 67 "$(msiexec /i "$msi")"
    wine reg delete "$nsis_key" /f >/dev/null
    expect_same "$root: and installs nothing" "no, " \
        "$([ -e "$folder" ] && echo yes || echo no), $(entries)"
done

echo "== msiexec: an earlier version, then this one over it, silently"
expect_same "the earlier version installs" 0 "$(msiexec /i "$older")"
expect_same "the earlier version's entry" "REG_SZ 0.9.0" "$(reg_value "$(entries)" DisplayVersion)"
expect_same "this version installs over it" 0 "$(msiexec /i "$msi")"
mapfile -t listed < <(entries)
expect_same "one entry of the program" 1 "${#listed[@]}"
for entry in "DisplayName|REG_SZ $product" "DisplayVersion|REG_SZ $version" "Publisher|REG_SZ Orvik" \
    "NoModify|REG_DWORD 0x1" "NoRepair|REG_DWORD 0x1"; do
    expect_same "its ${entry%%|*}" "${entry#*|}" "$(reg_value "${listed[0]:-none}" "${entry%%|*}")"
done
expect_same "the installed files are this version's, and nothing else" "" \
    "$(diff -r "$zip_folder" "$folder" 2>&1)"
# 100 °C is 138,5055 Ω (IEC 60751), in German.
expect_same "the installed orvik-calc.exe calculates" ";100;138,5055;unten;oben;oben;oben;" \
    "$(LC_ALL=de_DE.UTF-8 wine "C:\\Program Files\\$product\\orvik-calc.exe" --csv 100 | tr -d '\r' | tail -n 1)"
mapfile -t links < <(shortcuts)
expect_same "one Start-menu shortcut" 1 "${#links[@]}"
expect_same "it starts the installed program" 1 \
    "$(strings "${links[0]:-/dev/null}" | grep -c -F "C:\\Program Files\\$product\\orvik-config.exe")"

echo "== msiexec: uninstalling, silently"
expect_same "it uninstalls" 0 "$(msiexec /x "$msi")"
expect_same "the program's folder removed" no "$([ -e "$folder" ] && echo yes || echo no)"
expect_same "the shortcut removed" "" "$(shortcuts)"
expect_same "the entry removed" "" "$(entries)"

echo "Windows Installer package: $PASSES passed, $FAILURES failed"
[ "$FAILURES" -eq 0 ]
