#!/usr/bin/env bash
# Signs a Windows program or installer in place with the maker's Authenticode key, with
# osslsigncode and SHA-256: the key and certificates in ORVIK_SIGN_PKCS12 (a .p12/.pfx
# file), its password in the file ORVIK_SIGN_PASSWORD_FILE, and a time stamp (RFC 3161)
# from ORVIK_SIGN_TIMESTAMP_URL if that is set. The Windows packaging runs it when
# ORVIK_SIGN_PKCS12 is set (packaging/windows.cmake, packaging/nsis/NSIS.template.in).
# Usage: sign-windows.sh FILE DESCRIPTION [WEB-ADDRESS]
set -euo pipefail
file=$1
description=$2
web=${3:-}
: "${ORVIK_SIGN_PKCS12:?must name a .p12 or .pfx file}"
: "${ORVIK_SIGN_PASSWORD_FILE:?must name a file that holds the password}"
options=(-pkcs12 "$ORVIK_SIGN_PKCS12" -readpass "$ORVIK_SIGN_PASSWORD_FILE" -h sha256
    -n "$description")
if [ -n "$web" ]; then options+=(-i "$web"); fi
if [ -n "${ORVIK_SIGN_TIMESTAMP_URL:-}" ]; then options+=(-ts "$ORVIK_SIGN_TIMESTAMP_URL"); fi
signed=$file.signed
rm -f "$signed"
trap 'rm -f "$signed"' EXIT
# It says "Succeeded" on success, and why on failure (on stderr).
osslsigncode sign "${options[@]}" -in "$file" -out "$signed" >/dev/null
chmod --reference="$file" "$signed"
mv "$signed" "$file"
