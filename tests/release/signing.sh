#!/usr/bin/env bash
# Signing with the maker's keys, tried with throw-away ones made here: a CA with a
# code-signing and a time-stamping certificate (openssl), a time-stamp server on this
# machine (openssl ts behind Python's HTTP server), and an OpenPGP key in a GnuPG home of
# its own. scripts/release --pack-builds signs what the tests have built; then every
# signature is verified against the test CA or key: the installer, the program in the zip
# and in the installer, the uninstaller the installer writes (under Wine), SHA256SUMS.asc;
# a changed byte fails each. The unsigned files stay as they were built.
# Usage: tests/release/signing.sh   (after scripts/test's release, windows and web builds)
set -euo pipefail
cd "$(dirname "$0")/../.."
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
mkdir -m 700 "$GNUPGHOME"
gpg --batch --quiet --pinentry-mode loopback --passphrase '' \
    --quick-generate-key "Orvik release test <release-test@orvik.invalid>" ed25519 sign 1d 2>/dev/null
fingerprint=$(gpg --batch --with-colons --list-secret-keys | awk -F: '$1 == "fpr" { print $10; exit }')

start_time_stamp_server "$keys" "$work/tsa-port"
server=$time_stamp_server

echo "== scripts/release --pack-builds dist (in another folder), signed"
ORVIK_SIGN_PKCS12=$keys/code_signing.p12 ORVIK_SIGN_PASSWORD_FILE=$keys/password \
    ORVIK_SIGN_TIMESTAMP_URL=http://127.0.0.1:$(cat "$work/tsa-port")/ ORVIK_GPG_KEY=$fingerprint \
    bash -c 'cd "$1" && "$2" --pack-builds dist' - "$work" "$PWD/scripts/release" \
    >"$work/release.log" 2>&1 || {
    cat "$work/release.log"
    exit 1
}
dist=$work/dist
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

mkdir "$work/zip" "$work/setup"
unzip -q "$dist/$zip" -d "$work/zip"
program=$(echo "$work"/zip/*/orvik-config.exe)
7zz x -y -o"$work/setup" "$dist/$setup" orvik-config.exe orvik-calc.exe >/dev/null
expect_same "the installer" "verified, time-stamped" "$(verified "$dist/$setup")"
expect_same "the program in the zip" "verified, time-stamped" "$(verified "$program")"
expect_same "the program in the installer" "verified, time-stamped" "$(verified "$work/setup/orvik-config.exe")"
expect_same "the command line in the zip" "verified, time-stamped" "$(verified "$(dirname "$program")/orvik-calc.exe")"
expect_same "the command line in the installer" "verified, time-stamped" "$(verified "$work/setup/orvik-calc.exe")"
expect_same "the installer, one byte changed" "not verified" "$(verified "$(changed "$dist/$setup")" | cut -c1-12)"
expect_same "the program, one byte changed" "not verified" "$(verified "$(changed "$program")" | cut -c1-12)"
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

echo "== SHA256SUMS.asc"
gpg_verified() { gpg --batch --verify "$1" "$2" >/dev/null 2>&1 && echo verified || echo "not verified"; }
expect_same "SHA256SUMS" verified "$(gpg_verified "$dist/SHA256SUMS.asc" "$dist/SHA256SUMS")"
expect_same "SHA256SUMS, one byte changed" "not verified" \
    "$(gpg_verified "$dist/SHA256SUMS.asc" "$(changed "$dist/SHA256SUMS")")"

echo "== the unsigned files, as built"
for file in "$zip" "$setup" "$msi"; do
    expect_same "unsigned/$file is the build's" same \
        "$(cmp -s "$dist/unsigned/$file" "build/windows/$file" && echo same || echo different)"
done
expect_same "the unsigned installer has no signature" "not verified" \
    "$(verified "$dist/unsigned/$setup" | cut -c1-12)"
expect_same "the build's installer is still unsigned" "not verified" \
    "$(verified "build/windows/$setup" | cut -c1-12)"

echo "signing: $PASSES passed, $FAILURES failed"
[ "$FAILURES" -eq 0 ]
