#!/usr/bin/env bash
# A release reaches users as it was tested: the artefacts the tests have built from this
# source (build/release's Debian package, build/windows' zip and installer, build/web's
# page), packed as scripts/release packs them, are byte for byte those of a release made
# by scripts/release from the same source in another folder, some days later (faketime),
# by another user: as root, the system user orvik-release, made for it if missing (no
# login, no home); otherwise this user under another HOME, USER and LOGNAME. For each file
# that differs, diffoscope says how. The second release takes Qt for Windows from a copy
# of the tests' (building Qt again would take an hour on two cores).
# The tested builds are packed signed, with throw-away keys (tests/release/throwaway_keys.sh):
# their unsigned zip and installer are the second release's, and the second release's builds
# with the tested release's published signatures attached (scripts/release --verify-builds)
# are its signed ones, byte for byte; with one signature swapped for another, they are not.
# Usage: tests/release/reproducible.sh   (after scripts/test's release, windows and web builds)
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=throwaway_keys.sh
source tests/release/throwaway_keys.sh
work=$(mktemp -d)
clean_up() {
    if [ -d "$work/gnupg" ]; then GNUPGHOME=$work/gnupg gpgconf --kill gpg-agent 2>/dev/null || true; fi
    rm -rf "$work"
}
trap clean_up EXIT
chmod 755 "$work"
version=$(dpkg-parsechangelog -l packaging/changelog -S Version)
windows=("orvik-config-$version-win64.zip" "orvik-config-$version-win64-setup.exe")
msi=orvik-config-$version-win64.msi
source_archive=orvik-config-$version-source.tar.gz

echo "== the tested builds, packed as a release, signed with throw-away keys"
keys=$work/keys
make_test_ca "$keys"
make_certificate "$keys" code_signing code_signing
make_pkcs12 "$keys" code_signing
export GNUPGHOME=$work/gnupg
fingerprint=$(make_gpg_key)
env -u ORVIK_SIGN_TIMESTAMP_URL ORVIK_SIGN_PKCS12="$keys/code_signing.p12" \
    ORVIK_SIGN_PASSWORD_FILE="$keys/password" ORVIK_GPG_KEY="$fingerprint" \
    scripts/release --pack-builds "$work/tested" >"$work/tested.log" 2>&1 || {
    cat "$work/tested.log"
    exit 1
}

# The source as it is now (committed or not), as a commit of its own in another folder.
second=$work/another/folder/orvik-config
mkdir -p "$work/home" "$work/tmp" "$work/qt"
tests/release/snapshot.sh "$second"
qt=$(scripts/windows-qt)
cp -a "$qt" "$(scripts/windows-qt --sources)" "$work/qt/"

builder=(env)
user=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
    user=orvik-release
    if ! id "$user" >/dev/null 2>&1; then
        echo "making the system user $user for the second build"
        # Another run of this test may make it at the same time.
        useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
            "$user" 2>/dev/null || id "$user" >/dev/null
    fi
    chown -R "$user:" "$work/another" "$work/home" "$work/tmp" "$work/qt"
    builder=(runuser -u "$user" -- env)
else
    user=$user-second-build
fi
echo "== a release of the same source in $second, as $user, 40 days on"
status=0
"${builder[@]}" -i PATH="$PATH" HOME="$work/home" USER="$user" LOGNAME="$user" \
    ${CMAKE_BUILD_PARALLEL_LEVEL:+CMAKE_BUILD_PARALLEL_LEVEL="$CMAKE_BUILD_PARALLEL_LEVEL"} \
    TMPDIR="$work/tmp" ORVIK_QT_CACHE="$work/qt" \
    faketime -f +40d "$second/scripts/release" >"$work/release.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    echo "FAIL the second release (status $status); the end of its output:"
    tail -n 40 "$work/release.log"
    exit 1
fi

failures=0
# The second release's files, each the tested one (its zip, installer and Windows Installer
# package the unsigned ones),
# but its SHA256SUMS (the tested one names the signed files) and its source archive (of
# another commit: checked apart, below).
mapfile -t files < <(cd "$second/dist" && find . -type f -printf '%P\n' | LC_ALL=C sort)
for file in "${files[@]}"; do
    tested=$work/tested/$file
    case $file in
    SHA256SUMS | "$source_archive") continue ;;
    "${windows[0]}" | "${windows[1]}" | "$msi") tested=$work/tested/unsigned/$file ;;
    esac
    if cmp -s "$tested" "$second/dist/$file"; then
        echo "ok   $file: identical ($(sha256sum <"$tested" | cut -c1-16)…)"
    else
        echo "FAIL $file differs between the tested build and the second release:"
        timeout 600 diffoscope --text - --max-text-report-size 200000 \
            "$tested" "$second/dist/$file" | head -n 300 || true
        # diffoscope sees an installer's bytes only; 7-Zip lists what it holds.
        if [[ $file == *-setup.exe ]]; then
            echo "What the installers hold, as 7-Zip lists it:"
            diff <(7zz l -slt "$tested" | sed '1,/^----------$/d') \
                <(7zz l -slt "$second/dist/$file" | sed '1,/^----------$/d') | head -n 60 || true
        fi
        failures=$((failures + 1))
    fi
done
# expect WHAT EXPECTED ACTUAL
expect() {
    if [ "$2" = "$3" ]; then
        echo "ok   $1: $3"
    else
        echo "FAIL $1: expected '$2', got '$3'"
        failures=$((failures + 1))
    fi
}
expect "the second release's files, those of the tested one but the signatures" \
    "$(cd "$work/tested" && find . -type f ! -path './signatures/*' ! -path './unsigned/*' \
        ! -name '*.asc' -printf '%P\n' | LC_ALL=C sort)" "$(printf '%s\n' "${files[@]}")"
expect "the second release, without the maker's addresses, says so" \
    "release: the release names no maker (no ORVIK_MAKER_EMAIL, ORVIK_MAKER_WEB)" \
    "$(grep -m1 'names no maker' "$work/release.log" || true)"
expect "the second release's SHA256SUMS holds" ok "$( (cd "$second/dist" && sha256sum --quiet -c SHA256SUMS) && echo ok)"
# The source archive: the commit's files, all of them, named so by git.
mkdir "$work/unpacked"
tar -xzf "$second/dist/$source_archive" -C "$work/unpacked"
expect "the source archive is of the commit" "$(git -c safe.directory="$second" -C "$second" rev-parse HEAD)" \
    "$(gzip -dc "$second/dist/$source_archive" | git get-tar-commit-id)"
expect "the source archive holds the commit's files" "" \
    "$(diff <(git -c safe.directory="$second" -C "$second" ls-files | LC_ALL=C sort) \
        <(cd "$work/unpacked/orvik-config-$version" && find . ! -type d -printf '%P\n' | LC_ALL=C sort))"
expect "the source archive's files are the commit's" ok \
    "$(git -c safe.directory="$second" -C "$second" ls-files -z | (cd "$second" && xargs -0 sha256sum) |
        (cd "$work/unpacked/orvik-config-$version" && sha256sum --quiet -c) && echo ok)"

echo "== the second release's builds with the tested release's signatures attached"
# As this user, who has the OpenPGP key; the folder is left as it was.
verify() {
    ORVIK_SIGN_CA_FILE=$keys/ca.pem "$second/scripts/release" --verify-builds "$1" >"$work/verify.log" 2>&1
}
status=0
verify "$work/tested" || status=$?
expect "scripts/release --verify-builds: signed files are the rebuild's with the signatures attached" \
    "0: release: orvik-config-$version-win64-setup.exe is the rebuild's, with the published signatures attached, byte for byte" \
    "$status: $(tail -n 1 "$work/verify.log")"
# A signature of another file, put in a DLL's place (the checksums written anew to match).
cp -r "$work/tested" "$work/swapped"
cp "$work/swapped/signatures/Qt6Gui.dll.sig" "$work/swapped/signatures/Qt6Core.dll.sig"
rm "$work/swapped/SHA256SUMS.asc"
(cd "$work/swapped" && find . -type f ! -path './unsigned/*' ! -name 'SHA256SUMS*' -printf '%P\0' |
    LC_ALL=C sort -z | xargs -0 sha256sum -- >SHA256SUMS)
status=0
verify "$work/swapped" || status=$?
expect "scripts/release --verify-builds: a signature swapped for another's is refused" \
    "1: release: failed at attaching the published signature to Qt6Core.dll" "$status: $(tail -n 1 "$work/verify.log")"
echo "reproducible: ${#files[@]} files compared, $failures failed"
[ "$failures" -eq 0 ]
