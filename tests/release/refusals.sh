#!/usr/bin/env bash
# scripts/release refuses, before it builds anything and saying why, a work tree with
# changes that are not committed, and a version or release date that the sources do not
# agree on (CMakeLists.txt, the changelog's top entry, a version tag on the commit); and
# a changelog entry still UNRELEASED. Each case is tried on a copy of this source.
# Usage: tests/release/refusals.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=../e2e/xsession.sh
source tests/e2e/xsession.sh  # expect_same, PASSES and FAILURES
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tests/release/snapshot.sh "$work/source"
version=$(dpkg-parsechangelog -l packaging/changelog -S Version)
date=$(sed -n 's/^set(ORVIK_RELEASE_DATE "\([^"]*\)")$/\1/p' CMakeLists.txt)

# refused WHAT EXPECTED-WORDS CHANGE: in a fresh copy of the source, CHANGE (shell code,
# which commits with commit_all where it should), then scripts/release, which must fail
# at once, with EXPECTED-WORDS in what it says, and build nothing.
commit_all() { git -c user.name=t -c user.email=t@orvik.invalid commit -qam "a change"; }
refused() {
    local what=$1 words=$2 change=$3 copy=$work/copy status=0
    rm -rf "$copy"
    git clone -q "$work/source" "$copy"
    (cd "$copy" && eval "$change")
    (cd "$copy" && timeout 120 scripts/release) >"$work/output" 2>&1 || status=$?
    expect_same "$what: refused" "yes" \
        "$([ "$status" -ne 0 ] && grep -qF -- "$words" "$work/output" && echo yes || echo "no (status $status): $(tail -n 3 "$work/output")")"
    expect_same "$what: nothing built" "" \
        "$(find "$copy" -maxdepth 1 \( -name build -o -name dist \) -printf '%f ')"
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
echo "release refusals: $PASSES passed, $FAILURES failed"
[ "$FAILURES" -eq 0 ]
