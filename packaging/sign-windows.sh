#!/usr/bin/env bash
# Signs a Windows program, DLL or installer in place with the maker's Authenticode key, with
# osslsigncode and SHA-256: the key and certificates in ORVIK_SIGN_PKCS12 (a .p12/.pfx
# file), its password in the file ORVIK_SIGN_PASSWORD_FILE, and a time stamp (RFC 3161)
# from ORVIK_SIGN_TIMESTAMP_URL if that is set. The Windows packaging runs it when
# ORVIK_SIGN_PKCS12 is set (packaging/windows.cmake, packaging/nsis/NSIS.template.in).
#
# With ORVIK_SIGNATURES (a folder), each signature is kept there as NAME.sig, detached
# (osslsigncode extract-signature); where NAME.sig is there already, it is attached instead
# of signing anew (osslsigncode attach-signature): the zip and the installer then hold the
# same signed files, and scripts/release --verify attaches a release's published
# signatures to a rebuild. NAME is the file's path in the installation folder, or, for
# NSIS's files, the installer's name or Deinstallieren.exe. ORVIK_SIGN_PROGRESS, if set,
# names a file that gets "signing NAME" before and "signed NAME" after: the release says so
# where it fails. An attached signature is checked against the CA certificates in
# ORVIK_SIGN_CA_FILE and its time stamp against those in ORVIK_SIGN_TSA_CA_FILE (by default
# the system's).
# Usage: sign-windows.sh FILE DESCRIPTION [WEB-ADDRESS [NAME]]
set -euo pipefail
file=$1
description=$2
web=${3:-}
name=${4:-}
if [ -z "$name" ]; then
    # NSIS signs the installer under its own name and the uninstaller in a temporary file.
    case $(basename "$file") in
    *-setup.exe) name=$(basename "$file") ;;
    *) name=Deinstallieren.exe ;;
    esac
fi
progress() { if [ -n "${ORVIK_SIGN_PROGRESS:-}" ]; then echo "$1 $name" >>"$ORVIK_SIGN_PROGRESS"; fi; }
progress signing
signed=$file.signed
rm -f "$signed"
trap 'rm -f "$signed"' EXIT
signature=""
if [ -n "${ORVIK_SIGNATURES:-}" ]; then signature=$ORVIK_SIGNATURES/$name.sig; fi
if [ -n "$signature" ] && [ -f "$signature" ]; then
    checked_by=()
    if [ -n "${ORVIK_SIGN_CA_FILE:-}" ]; then checked_by+=(-CAfile "$ORVIK_SIGN_CA_FILE"); fi
    if [ -n "${ORVIK_SIGN_TSA_CA_FILE:-}" ]; then checked_by+=(-TSA-CAfile "$ORVIK_SIGN_TSA_CA_FILE"); fi
    osslsigncode attach-signature "${checked_by[@]}" -sigin "$signature" -in "$file" -out "$signed" >/dev/null
else
    : "${ORVIK_SIGN_PKCS12:?must name a .p12 or .pfx file}"
    : "${ORVIK_SIGN_PASSWORD_FILE:?must name a file that holds the password}"
    options=(-pkcs12 "$ORVIK_SIGN_PKCS12" -readpass "$ORVIK_SIGN_PASSWORD_FILE" -h sha256
        -n "$description")
    if [ -n "$web" ]; then options+=(-i "$web"); fi
    if [ -n "${ORVIK_SIGN_TIMESTAMP_URL:-}" ]; then options+=(-ts "$ORVIK_SIGN_TIMESTAMP_URL"); fi
    # It says "Succeeded" on success, and why on failure (on stderr).
    osslsigncode sign "${options[@]}" -in "$file" -out "$signed" >/dev/null
    if [ -n "$signature" ]; then
        mkdir -p "$(dirname "$signature")"
        osslsigncode extract-signature -in "$signed" -out "$signature" >/dev/null
    fi
fi
chmod --reference="$file" "$signed"
mv "$signed" "$file"
progress signed
