#!/usr/bin/env bash
# A release reaches users as it was tested: the artefacts the tests have built from this
# source (build/release's Debian package, build/windows' zip and installer, build/web's
# page), packed as scripts/release packs them, are byte for byte those of a release made
# by scripts/release from the same source in another folder, some days later (faketime),
# by another user: as root, the system user orvik-release, made for it if missing (no
# login, no home); otherwise this user under another HOME, USER and LOGNAME. For each file
# that differs, diffoscope says how. The second release takes Qt for Windows from a copy
# of the tests' (building Qt again would take an hour on two cores).
# Usage: tests/release/reproducible.sh   (after scripts/test's release, windows and web builds)
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

echo "== the tested builds, packed as a release"
env -u ORVIK_SIGN_PKCS12 -u ORVIK_GPG_KEY scripts/release --pack-builds "$work/tested" >/dev/null

# The source as it is now (committed or not), as a commit of its own in another folder.
second=$work/another/folder/orvik-config
mkdir -p "$work/home" "$work/tmp" "$work/qt"
tests/release/snapshot.sh "$second"
qt=$(scripts/windows-qt)
cp -a "$qt" "$work/qt/"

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
    TMPDIR="$work/tmp" ORVIK_QT_CACHE="$work/qt" \
    faketime -f +40d "$second/scripts/release" >"$work/release.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    echo "FAIL the second release (status $status); the end of its output:"
    tail -n 40 "$work/release.log"
    exit 1
fi

failures=0
mapfile -t files < <(cd "$work/tested" && find . -type f -printf '%P\n' | LC_ALL=C sort)
for file in "${files[@]}"; do
    if cmp -s "$work/tested/$file" "$second/dist/$file"; then
        echo "ok   $file: identical ($(sha256sum <"$work/tested/$file" | cut -c1-16)…)"
    else
        echo "FAIL $file differs between the tested build and the second release:"
        timeout 600 diffoscope --text - --max-text-report-size 200000 \
            "$work/tested/$file" "$second/dist/$file" | head -n 300 || true
        # diffoscope sees an installer's bytes only; 7-Zip lists what it holds.
        if [[ $file == *-setup.exe ]]; then
            echo "What the installers hold, as 7-Zip lists it:"
            diff <(7zz l -slt "$work/tested/$file" | sed '1,/^----------$/d') \
                <(7zz l -slt "$second/dist/$file" | sed '1,/^----------$/d') | head -n 60 || true
        fi
        failures=$((failures + 1))
    fi
done
extra=$(LC_ALL=C comm -13 <(printf '%s\n' "${files[@]}") \
    <(cd "$second/dist" && find . -type f -printf '%P\n' | LC_ALL=C sort))
if [ -n "$extra" ]; then
    echo "FAIL the second release has files the tested builds lack: $extra"
    failures=$((failures + 1))
fi
echo "reproducible: ${#files[@]} files compared, $failures failed"
[ "$failures" -eq 0 ]
