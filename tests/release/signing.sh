#!/usr/bin/env bash
# Signing with the maker's keys, tried with throw-away ones made here: a CA with a
# code-signing and a time-stamping certificate (openssl), a time-stamp server on this
# machine (openssl ts behind Python's HTTP server), and an OpenPGP key in a GnuPG home of
# its own. scripts/release --pack-builds signs what the tests have built; then every
# signature is verified against the test CA or key: the installer, every program and DLL in
# the zip and in the installer, the uninstaller the installer writes (under Wine), both
# SHA256SUMS.asc; a changed byte fails each. The unsigned files stay as they were built.
# Then a release that fails at each signing step in turn (a stand-in osslsigncode or gpg
# on PATH that fails its Nth call) leaves the release before it as it was, byte for byte,
# and nothing of its own, and names the step in its last line.
# Usage: tests/release/signing.sh   (after scripts/test's release, windows and web builds)
set -euo pipefail
cd "$(dirname "$0")/../.."
source=$PWD
source tests/e2e/xsession.sh  # expect_same, PASSES and FAILURES
# shellcheck source=throwaway_keys.sh
source tests/release/throwaway_keys.sh
work=$(mktemp -d)
server=""
clean_up() {
    if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
    if [ -d "$work/gnupg" ]; then GNUPGHOME=$work/gnupg gpgconf --kill gpg-agent 2>/dev/null || true; fi
    WINEPREFIX=$work/wine wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap clean_up EXIT
version=$(dpkg-parsechangelog -l packaging/changelog -S Version)
setup=orvik-config-$version-win64-setup.exe
zip=orvik-config-$version-win64.zip
msi=orvik-config-$version-win64.msi

echo "== throw-away keys"
keys=$work/keys
make_test_ca "$keys"
make_certificate "$keys" code_signing code_signing
make_certificate "$keys" time_stamping time_stamping
make_pkcs12 "$keys" code_signing
export GNUPGHOME=$work/gnupg
fingerprint=$(make_gpg_key)

start_time_stamp_server "$keys" "$work/tsa-port"
server=$time_stamp_server

echo "== scripts/release --pack-builds dist (in another folder), signed"
releases=$work/releases
mkdir "$releases"
signing=(ORVIK_SIGN_PKCS12="$keys/code_signing.p12" ORVIK_SIGN_PASSWORD_FILE="$keys/password"
    ORVIK_SIGN_TIMESTAMP_URL="http://127.0.0.1:$(cat "$work/tsa-port")/" ORVIK_GPG_KEY="$fingerprint"
    ORVIK_SIGN_TSA_CA_FILE="$keys/ca.pem")
(cd "$releases" && env "${signing[@]}" "$source/scripts/release" --pack-builds dist) \
    >"$work/release.log" 2>&1 || {
    cat "$work/release.log"
    exit 1
}
dist=$releases/dist
expect_same "the release says nothing is unsigned" "" "$(grep 'unsigned:' "$work/release.log" || true)"
expect_same "SHA256SUMS holds for every file" ok "$( (cd "$dist" && sha256sum --quiet -c SHA256SUMS) && echo ok)"

# verified FILE: osslsigncode's verdict on FILE's signature and time stamp, against the test CA.
verified() {
    if osslsigncode verify -CAfile "$keys/ca.pem" -TSA-CAfile "$keys/ca.pem" -in "$1" \
        >"$work/verify.log" 2>&1; then
        if grep -q 'Timestamp Server Signature verification: ok' "$work/verify.log"; then
            echo "verified, time-stamped"
        else
            echo "verified, without a time stamp"
        fi
    else
        echo "not verified: $(grep -m1 -iE 'fail|error|no signature' "$work/verify.log" || true)"
    fi
}
# changed FILE: a copy of FILE with one byte changed, half-way through it.
changed() {
    local copy
    copy=$work/changed-$(basename "$1")
    cp "$1" "$copy"
    python3 -c 'import sys
with open(sys.argv[1], "r+b") as file:
    file.seek(0, 2)
    middle = file.tell() // 2
    file.seek(middle)
    byte = file.read(1)[0]
    file.seek(middle)
    file.write(bytes([byte ^ 0xFF]))' "$copy"
    echo "$copy"
}

mkdir "$work/zip"
unzip -q "$dist/$zip" -d "$work/zip"
program=$(echo "$work"/zip/*/orvik-config.exe)
expect_same "the installer" "verified, time-stamped" "$(verified "$dist/$setup")"
# programs_verified WHAT FOLDER EXPECTED-NAMES: every program and DLL in FOLDER (their names
# EXPECTED-NAMES), each verified and time-stamped.
programs_verified() {
    local what=$1 folder=$2 expected=$3 file failed="" verdict
    mapfile -t programs < <(cd "$folder" && find . -type f \( -iname '*.exe' -o -iname '*.dll' \) \
        -printf '%P\n' | LC_ALL=C sort)
    for file in "${programs[@]}"; do
        verdict=$(verified "$folder/$file")
        [ "$verdict" = "verified, time-stamped" ] || failed+=" $file ($verdict)"
    done
    expect_same "$what: the programs and DLLs" "$expected" \
        "$(for file in "${programs[@]}"; do basename "$file"; done | LC_ALL=C sort | paste -sd ' ')"
    expect_same "$what: each verified, time-stamped" "" "$failed"
}
# Those packaging/windows.cmake installs.
shipped="Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll orvik-calc.exe orvik-config.exe qwindows.dll"
programs_verified "in the zip" "$(dirname "$program")" "$shipped"
expect_same "the installer, one byte changed" "not verified" "$(verified "$(changed "$dist/$setup")" | cut -c1-12)"
expect_same "the program, one byte changed" "not verified" "$(verified "$(changed "$program")" | cut -c1-12)"
expect_same "a DLL, one byte changed" "not verified" \
    "$(verified "$(changed "$(dirname "$program")/Qt6Core.dll")" | cut -c1-12)"
mkdir "$work/msi"
(cd "$work/msi" && msiextract "$dist/$msi" >/dev/null)
expect_same "the Windows Installer package" "verified, time-stamped" "$(verified "$dist/$msi")"
expect_same "the program in the package" "verified, time-stamped" "$(verified "$(echo "$work"/msi/*/orvik-config.exe)")"
expect_same "the package, one byte changed" "not verified" "$(verified "$(changed "$dist/$msi")" | cut -c1-12)"

echo "== the uninstaller the installer writes, under Wine"
mkdir "$work/home"
export WINEDLLOVERRIDES="winemenubuilder.exe=d" WINEDEBUG=-all HOME=$work/home
WINEPREFIX=$(tests/windows/wine-prefix "$work/wine")
export WINEPREFIX
wine "$dist/$setup" /S /CurrentUser
wineserver --wait
uninstaller=$(find "$WINEPREFIX/drive_c/users" -name Deinstallieren.exe -print -quit)
expect_same "the uninstaller is written" yes "$([ -n "$uninstaller" ] && echo yes || echo no)"
expect_same "the uninstaller" "verified, time-stamped" "$(verified "$uninstaller")"
programs_verified "installed" "$(dirname "$uninstaller")" "Deinstallieren.exe $shipped"

echo "== SHA256SUMS.asc"
gpg_verified() { gpg --batch --verify "$1" "$2" >/dev/null 2>&1 && echo verified || echo "not verified"; }
expect_same "SHA256SUMS" verified "$(gpg_verified "$dist/SHA256SUMS.asc" "$dist/SHA256SUMS")"
expect_same "SHA256SUMS, one byte changed" "not verified" \
    "$(gpg_verified "$dist/SHA256SUMS.asc" "$(changed "$dist/SHA256SUMS")")"
expect_same "unsigned/SHA256SUMS" verified \
    "$(gpg_verified "$dist/unsigned/SHA256SUMS.asc" "$dist/unsigned/SHA256SUMS")"
expect_same "every published file in SHA256SUMS, but the unsigned ones" \
    "$(cd "$dist" && find . -type f ! -path './unsigned/*' ! -name 'SHA256SUMS*' -printf '%P\n' | LC_ALL=C sort)" \
    "$(awk '{ print $2 }' "$dist/SHA256SUMS")"

echo "== the unsigned files, as built"
for file in "$zip" "$setup" "$msi"; do
    expect_same "unsigned/$file is the build's" same \
        "$(cmp -s "$dist/unsigned/$file" "build/windows/$file" && echo same || echo different)"
done
expect_same "the unsigned installer has no signature" "not verified" \
    "$(verified "$dist/unsigned/$setup" | cut -c1-12)"
expect_same "the build's installer is still unsigned" "not verified" \
    "$(verified "build/windows/$setup" | cut -c1-12)"

echo "== a release failing at each signing step leaves the one before as it was"
# The stand-ins: TOOL fails its $ORVIK_TEST_FAIL_AT-th call with the argument
# $ORVIK_TEST_FAIL_ON (counted in $ORVIK_TEST_CALLS); every other call is the real tool's.
mkdir "$work/stand-ins"
for tool in osslsigncode gpg; do
    cat >"$work/stand-ins/$tool" <<STAND_IN
#!/usr/bin/env bash
set -euo pipefail
if [ "\$(basename "\$0")" = "\${ORVIK_TEST_FAIL_TOOL:-}" ] && printf '%s\n' "\$@" | grep -qxF -- "\$ORVIK_TEST_FAIL_ON"; then
    echo x >>"\$ORVIK_TEST_CALLS"
    if [ "\$(wc -l <"\$ORVIK_TEST_CALLS")" -eq "\$ORVIK_TEST_FAIL_AT" ]; then
        echo "stand-in $tool: failing as asked" >&2
        exit 1
    fi
fi
exec $(command -v "$tool") "\$@"
STAND_IN
    chmod +x "$work/stand-ins/$tool"
done
# What dist/ holds, every file's and folder's name, mode and bytes.
contents() { (cd "$1" && find . -printf '%M %P\n' -type f -exec sha256sum {} + | LC_ALL=C sort); }
before=$(contents "$dist")
# The 1st to 9th signatures are the zip's programs and DLLs, in the order of their names,
# the 10th the Windows Installer package made from the zip, then NSIS's: the uninstaller,
# the installer; gpg's first signature checks the key.
while IFS='|' read -r tool argument call step; do
    rm -f "$work/calls"
    status=0
    (cd "$releases" && env "${signing[@]}" PATH="$work/stand-ins:$PATH" ORVIK_TEST_FAIL_TOOL="$tool" \
        ORVIK_TEST_FAIL_ON="$argument" ORVIK_TEST_FAIL_AT="$call" ORVIK_TEST_CALLS="$work/calls" \
        "$source/scripts/release" --pack-builds dist) >"$work/failing.log" 2>&1 || status=$?
    expect_same "$tool $argument, call $call: fails, the last line naming the step" \
        "failed: release: failed at $step" "$([ "$status" -ne 0 ] && echo failed || echo "not failed"): $(tail -n 1 "$work/failing.log")"
    expect_same "$tool $argument, call $call: dist/ as it was" yes \
        "$([ "$(contents "$dist")" = "$before" ] && echo yes || echo no)"
    expect_same "$tool $argument, call $call: nothing else left" dist "$(ls -A "$releases")"
done <<STEPS
osslsigncode|sign|1|signing Qt6Core.dll
osslsigncode|extract-signature|8|signing orvik-config.exe
osslsigncode|attach-signature|9|signing platforms/qwindows.dll
osslsigncode|sign|10|signing $msi
osslsigncode|sign|11|signing the uninstaller
osslsigncode|sign|12|signing the installer
gpg|--detach-sign|3|signing unsigned/SHA256SUMS
STEPS

echo "signing: $PASSES passed, $FAILURES failed"
[ "$FAILURES" -eq 0 ]
