#!/usr/bin/env bash
# scripts/release refuses, before it builds anything and saying why, a work tree with
# changes that are not committed, and a version or release date that the sources do not
# agree on (CMakeLists.txt, the changelog's top entry, a version tag on the commit); and
# a changelog entry still UNRELEASED; and signing keys that would not sign, or sign for a
# short while only (throw-away ones, tests/release/throwaway_keys.sh). Each case is tried on
# a copy of this source whose dist/ holds a marker file: the refusal must leave it alone.
# Usage: tests/release/refusals.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=../e2e/xsession.sh
source tests/e2e/xsession.sh  # expect_same, PASSES and FAILURES
# shellcheck source=throwaway_keys.sh
source tests/release/throwaway_keys.sh
work=$(mktemp -d)
clean_up() {
    if [ -d "$work/gnupg" ]; then GNUPGHOME=$work/gnupg gpgconf --kill gpg-agent 2>/dev/null || true; fi
    rm -rf "$work"
}
trap clean_up EXIT
tests/release/snapshot.sh "$work/source"
version=$(dpkg-parsechangelog -l packaging/changelog -S Version)
date=$(sed -n 's/^set(ORVIK_RELEASE_DATE "\([^"]*\)")$/\1/p' CMakeLists.txt)

# refused WHAT EXPECTED-LINES CHANGE [VARIABLES]: in a fresh copy of the source, CHANGE
# (shell code, which commits with commit_all where it should), then scripts/release with
# the environment VARIABLES (NAME=VALUE ...), which must fail, with each of EXPECTED-LINES
# (one a line) in what it says, and build nothing: no build folder, and dist/ as it was.
commit_all() { git -c user.name=t -c user.email=t@orvik.invalid commit -qam "a change"; }
refused() {
    local what=$1 lines=$2 change=$3 copy=$work/copy status=0 line missing=""
    local -a variables
    read -r -a variables <<<"${4:-}"
    rm -rf "$copy"
    git clone -q "$work/source" "$copy"
    (cd "$copy" && eval "$change")
    mkdir "$copy/dist"
    echo "an earlier release" >"$copy/dist/marker"
    (cd "$copy" && timeout 120 env "${variables[@]}" scripts/release </dev/null) >"$work/output" 2>&1 || status=$?
    while IFS= read -r line; do
        grep -qF -- "$line" "$work/output" || missing+=" [$line]"
    done <<<"$lines"
    expect_same "$what: refused" "yes" \
        "$([ "$status" -ne 0 ] && [ -z "$missing" ] && echo yes || echo "no (status $status, missing$missing): $(tail -n 3 "$work/output")")"
    expect_same "$what: nothing built, dist/ as it was" "dist/marker: an earlier release" \
        "$(cd "$copy" && find build dist -type f -printf '%p: ' -exec cat {} \; 2>/dev/null)"
}

refused "a changed file" "changes that are not committed" \
    "echo '# a change' >>CMakeLists.txt"
refused "a new file" "changes that are not committed" \
    "touch new-file"
refused "another version in CMakeLists.txt" \
    "CMakeLists.txt gives version 9.8.7, the changelog's top entry $version" \
    "sed -i 's/^    VERSION $version\$/    VERSION 9.8.7/' CMakeLists.txt && commit_all"
refused "another release date in CMakeLists.txt" \
    "CMakeLists.txt gives the release date 2001-02-03, the changelog's top entry $date" \
    "sed -i 's/^set(ORVIK_RELEASE_DATE \"$date\")\$/set(ORVIK_RELEASE_DATE \"2001-02-03\")/' CMakeLists.txt && commit_all"
refused "a new changelog entry alone" \
    "CMakeLists.txt gives version $version, the changelog's top entry 9.8.7" \
    "printf 'orvik-config (9.8.7) stable; urgency=medium\n\n  * Next.\n\n -- Orvik <o@orvik.invalid>  Sat, 03 Feb 2001 12:00:00 +0000\n\n' |
        cat - packaging/changelog >changelog.new && mv changelog.new packaging/changelog && commit_all"
refused "an entry still UNRELEASED" "is still UNRELEASED" \
    "sed -i '1s/) stable;/) UNRELEASED;/' packaging/changelog && commit_all"
refused "another version's tag" "the commit is tagged v9.8.7, the sources give $version" \
    "git tag v9.8.7"
echo "== signing keys"
keys=$work/keys
make_test_ca "$keys"
make_certificate "$keys" code_signing code_signing
make_certificate "$keys" expired code_signing 2 -400d
make_certificate "$keys" not_yet_valid code_signing 2 +10d
make_certificate "$keys" no_code_signing no_code_signing
make_mismatched_pkcs12 "$keys" other_key
for name in code_signing expired not_yet_valid no_code_signing; do make_pkcs12 "$keys" "$name"; done
export GNUPGHOME=$work/gnupg
mkdir -m 700 "$GNUPGHOME"
gpg --batch --quiet --pinentry-mode loopback --passphrase 'a throw-away passphrase' \
    --quick-generate-key "Orvik release test <release-test@orvik.invalid>" ed25519 sign 1d 2>/dev/null
gpgconf --reload gpg-agent  # forgets the passphrase, if it kept it
fingerprint=$(gpg --batch --with-colons --list-secret-keys 2>/dev/null | awk -F: '$1 == "fpr" { print $10; exit }')
# A port on this machine that nothing listens on: one the system gave and that is closed again.
closed_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')
signed_by() { echo "ORVIK_SIGN_PKCS12=$keys/$1.p12 ORVIK_SIGN_PASSWORD_FILE=$keys/password"; }
expiry() { date -u -d "$(openssl x509 -in "$keys/$1.pem" -noout -enddate | cut -d= -f2)" '+%F %T UTC'; }
start() { date -u -d "$(openssl x509 -in "$keys/$1.pem" -noout -startdate | cut -d= -f2)" '+%F %T UTC'; }

refused "an expired certificate" "release: ORVIK_SIGN_PKCS12: the certificate expired on $(expiry expired)" \
    : "$(signed_by expired)"
refused "a certificate not yet valid" \
    "release: ORVIK_SIGN_PKCS12: the certificate is not valid before $(start not_yet_valid)" \
    : "$(signed_by not_yet_valid)"
refused "a certificate not for code signing" \
    "release: ORVIK_SIGN_PKCS12: the certificate is not made for code signing" \
    : "$(signed_by no_code_signing)"
refused "a certificate of another key" \
    "release: ORVIK_SIGN_PKCS12: the certificate is not the key's" \
    : "$(signed_by other_key)"
refused "a time-stamp server that does not answer" \
    "release: warning: the signing certificate expires within 30 days, on $(expiry code_signing)
release: ORVIK_SIGN_TIMESTAMP_URL: http://127.0.0.1:$closed_port/ does not answer" \
    : "$(signed_by code_signing) ORVIK_SIGN_TIMESTAMP_URL=http://127.0.0.1:$closed_port/"
refused "an OpenPGP key with a passphrase, no terminal" \
    "release: warning: no ORVIK_SIGN_TIMESTAMP_URL: the Windows signatures end with the certificate, on $(date -u -d "$(expiry code_signing)" +%F)
release: ORVIK_GPG_KEY: $fingerprint does not sign without a terminal" \
    : "$(signed_by code_signing) ORVIK_GPG_KEY=$fingerprint"
echo "release refusals: $PASSES passed, $FAILURES failed"
[ "$FAILURES" -eq 0 ]
