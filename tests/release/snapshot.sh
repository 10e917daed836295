#!/usr/bin/env bash
# Copies this work tree's source as it is now (committed or not; what git ignores left out)
# into DIR, as the one commit of a repository of its own: the release tests make releases
# of the source under test there. Usage: tests/release/snapshot.sh DIR
set -euo pipefail
destination=$1
cd "$(dirname "$0")/../.."
mkdir -p "$destination"
# Files deleted but not yet committed are listed, and skipped.
git ls-files -z --cached --others --exclude-standard |
    tar --null --files-from=- --ignore-failed-read --create --file=- 2>/dev/null |
    tar --extract --file=- --directory="$destination"
git -C "$destination" init -q
git -C "$destination" add --all
git -C "$destination" -c user.name="release test" -c user.email=release-test@orvik.invalid \
    commit -q -m "the source under test"
