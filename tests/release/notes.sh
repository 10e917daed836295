#!/usr/bin/env bash
# The release notes scripts/release writes: the heading names the version and the release
# date CMakeLists.txt gives, and then comes the changelog's top entry's text, from its first
# line on (not the entry's own heading line), whole, without its indent, and nothing of an
# older entry.
# Usage: tests/release/notes.sh VERSION YYYY-MM-DD
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/e2e/xsession.sh  # expect_same, PASSES and FAILURES
version=$1 date=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The top entry's text as the changelog holds it: from its third line (after the heading
# and a blank line) to the line before the blank one above its sign-off, indent removed.
changelog=packaging/changelog
sign_off=$(grep -n -m1 '^ -- ' "$changelog" | cut -d: -f1)
sed -n "3,$((sign_off - 2))p" "$changelog" | sed 's/^  //' >"$work/entry"
[ -s "$work/entry" ] || { echo "the changelog's top entry has no text" >&2; exit 1; }

scripts/release-notes "$changelog" >"$work/notes"
expect_same "the heading" "# orvik-config $version ($date)" "$(sed -n 1p "$work/notes")"
expect_same "a blank line under it" "" "$(sed -n 2p "$work/notes")"
expect_same "the first line of the notes is the entry's first line of text" \
    "$(head -n1 "$work/entry")" "$(sed -n 3p "$work/notes")"
expect_same "the notes hold the entry's text whole" "$(cat "$work/entry")" "$(tail -n +3 "$work/notes")"

# A newer entry above: the notes are its alone.
{
    echo "orvik-config (9.9.9) stable; urgency=medium"
    echo
    echo "  * A later release."
    echo
    echo " -- Orvik <orvik-config@orvik.invalid>  Mon, 01 Mar 2027 12:00:00 +0000"
    echo
    cat "$changelog"
} >"$work/changelog"
scripts/release-notes "$work/changelog" >"$work/newer"
expect_same "a newer entry's notes" "$(printf '# orvik-config 9.9.9 (2027-03-01)\n\n* A later release.')" \
    "$(cat "$work/newer")"
echo "$PASSES passed, $FAILURES failed"
exit $((FAILURES > 0))
