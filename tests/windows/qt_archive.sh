#!/usr/bin/env bash
# Qt for Windows from an archive (scripts/windows-qt, ORVIK_QT_ARCHIVES and --archive), with
# the Qt the cache holds (scripts/windows has put it there):
#  - --archive packs it: every file owned by 0/0 and dated as the DLLs themselves are;
#  - unpacked into an empty cache, it is the same tree, and packed again from there, the
#    same bytes (and the same SHA256SUMS);
#  - truncated, with a byte changed, or holding no finished Qt, with or without a
#    SHA256SUMS naming it, or whole but not the one SHA256SUMS names, the archive is
#    refused in one line, nothing is left in the cache and the script goes on to build Qt
#    (where --no-build stops it, with status 3);
#  - the archive of ORVIK_QT_ARCHIVES, where it holds one (the CI's), unpacks into an
#    empty cache with the same DLLs as the Qt here.
# Usage: tests/windows/qt_archive.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
ok() { echo "ok   $*"; }
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

prefix=$(scripts/windows-qt --no-build) || {
    echo "FAIL no Qt for Windows in the cache: run scripts/windows first"
    exit 1
}
name=$(basename "$prefix")
archive=$(ORVIK_QT_ARCHIVES='' scripts/windows-qt --archive "$work/packed")
[ "$archive" = "$work/packed/$name.tar.zst" ] || fail "--archive printed $archive"

# The link time stamp Qt6Core.dll carries: the source's date, which the archive gives to all.
stamp=$(x86_64-w64-mingw32-objdump -p "$prefix/bin/Qt6Core.dll" |
    awk '/^Time\/Date stamp/ { print $NF }')
date=$(date -u -d "@$((16#$stamp))" '+%Y-%m-%d %H:%M:%S')
# Lines the listing has other than "MODE 0/0 SIZE DATE TIME NAME" with that date (a user's
# or group's name in the archive would show instead of 0/0).
tar --list --verbose --full-time --file "$archive" >"$work/listing"
others=$(awk -v date="$date" '($2 != "0/0" || $4 " " $5 != date) && ++shown <= 3' "$work/listing")
if [ -z "$others" ]; then ok "every file in the archive owned by 0/0, dated $date"; else
    fail "files in the archive not owned by 0/0 or not dated $date:"$'\n'"$others"
fi
# Each folder's entries in the order of their names' bytes, whatever order the file system
# lists them in.
unsorted=$(LC_ALL=C awk '{
        path = $NF; sub(/\/$/, "", path)
        folder = path; sub(/\/[^\/]*$/, "", folder)
        if (folder in last && path <= last[folder] && ++shown <= 3) print last[folder] " before " path
        last[folder] = path
    }' "$work/listing")
if [ -z "$unsorted" ]; then ok "the archive's names sorted"; else
    fail "the archive's names not sorted:"$'\n'"$unsorted"
fi
if (cd "$work/packed" && sha256sum --check --status SHA256SUMS) &&
    [ "$(wc -l <"$work/packed/SHA256SUMS")" -eq 1 ]; then
    ok "SHA256SUMS names the archive"
else
    fail "SHA256SUMS does not name the archive alone, or not with its checksum"
fi

# Runs scripts/windows-qt --no-build with an empty cache of its own and ARCHIVES; keeps its
# output, error output and status in $work/CASE.{out,err,status}. Usage: restore CASE ARCHIVES
restore() {
    local status=0
    ORVIK_QT_CACHE=$work/$1.cache ORVIK_QT_ARCHIVES=$2 scripts/windows-qt --no-build \
        >"$work/$1.out" 2>"$work/$1.err" || status=$?
    echo "$status" >"$work/$1.status"
}

# Left by an unpacking that was killed half-way: never taken, and cleared by the next.
mkdir -p "$work/good.cache/.$name.unpacking.killed/$name"
touch "$work/good.cache/.$name.unpacking.killed/$name/.complete"
restore good "$work/packed"
if [ "$(cat "$work/good.status")" -eq 0 ] && [ "$(cat "$work/good.out")" = "$work/good.cache/$name" ] &&
    diff -r "$prefix" "$work/good.cache/$name" >/dev/null; then
    ok "unpacked into an empty cache, the same Qt"
else
    fail "unpacked into an empty cache (status $(cat "$work/good.status")): $(cat "$work/good.out" "$work/good.err")"
fi
if [ "$(cd "$work/good.cache" && echo .?*.unpacking.*)" = ".?*.unpacking.*" ]; then
    ok "no unpacking folder left in the cache"
else
    fail "left in the cache: $(ls -A "$work/good.cache")"
fi
ORVIK_QT_CACHE=$work/good.cache scripts/windows-qt --archive "$work/again" >/dev/null
if cmp "$archive" "$work/again/$name.tar.zst" && cmp "$work/packed/SHA256SUMS" "$work/again/SHA256SUMS"; then
    ok "packed again from the unpacked Qt, the same bytes"
else
    fail "packed again from the unpacked Qt, other bytes"
fi

# Damaged archives, each alone in a folder, with the SHA256SUMS of the good one or none.
mkdir "$work/empty" "$work/empty/$name"
size=$(stat -c %s "$archive")
# Whole, but not the archive SHA256SUMS names: a Qt of nothing but its .complete.
mkdir -p "$work/other/$name"
touch "$work/other/$name/.complete"
for damage in truncated changed-byte no-finished-qt other-than-named; do
    for sums in with-sums without-sums; do
        case_name=$damage-$sums
        # Whole, that one is taken without a SHA256SUMS to tell it from the one named.
        if [ $damage = other-than-named ] && [ $sums = without-sums ]; then continue; fi
        folder=$work/$case_name
        mkdir "$folder"
        case $damage in
        truncated) head -c "$((size / 2))" "$archive" >"$folder/$name.tar.zst" ;;
        changed-byte)
            cp "$archive" "$folder/$name.tar.zst"
            # The byte in the middle, its bits turned over.
            byte=$(od -A n -t u1 -j "$((size / 2))" -N 1 "$archive")
            printf '%b' "\\0$(printf %o $((255 - byte)))" |
                dd of="$folder/$name.tar.zst" bs=1 seek="$((size / 2))" conv=notrunc status=none
            ;;
        no-finished-qt) tar --create --zstd --file "$folder/$name.tar.zst" -C "$work/empty" "$name" ;;
        other-than-named) tar --create --zstd --file "$folder/$name.tar.zst" -C "$work/other" "$name" ;;
        esac
        # The good archive's checksum for the damaged ones; its own for the one of no Qt.
        if [ $sums = with-sums ] && [ $damage = no-finished-qt ]; then
            (cd "$folder" && sha256sum "$name.tar.zst") >"$folder/SHA256SUMS"
        elif [ $sums = with-sums ]; then
            cp "$work/packed/SHA256SUMS" "$folder/"
        fi
        restore "$case_name" "$folder"
        lines=$(wc -l <"$work/$case_name.err")
        refusal=$(head -n 1 "$work/$case_name.err")
        if [ "$(cat "$work/$case_name.status")" -eq 3 ] && [ "$lines" -eq 1 ] &&
            [[ $refusal == "windows-qt: refusing $folder/$name.tar.zst: "* ]] &&
            [ -z "$(find "$work/$case_name.cache" -mindepth 1 ! -name "$name.lock")" ]; then
            ok "$case_name: refused (${refusal#*.tar.zst: }), the cache empty, Qt to be built"
        else
            fail "$case_name: status $(cat "$work/$case_name.status"), the cache holds" \
                "$(ls -A "$work/$case_name.cache"), said:"$'\n'"$(cat "$work/$case_name.err")"
        fi
    done
done

# The CI's archive, where there is one: the same DLLs as Qt's here (built or unpacked).
if [ -f "${ORVIK_QT_ARCHIVES:-}/$name.tar.zst" ]; then
    restore shared "$ORVIK_QT_ARCHIVES"
    differing=$(cd "$prefix" && find . -name '*.dll' -exec cmp --quiet {} "$work/shared.cache/$name/{}" \; -o -name '*.dll' -print)
    dlls=$(cd "$prefix" && find . -name '*.dll' | wc -l)
    if [ "$(cat "$work/shared.status")" -eq 0 ] && [ "$dlls" -gt 0 ] && [ -z "$differing" ]; then
        ok "$ORVIK_QT_ARCHIVES/$name.tar.zst unpacked, its $dlls DLLs the same as Qt's here"
    else
        fail "$ORVIK_QT_ARCHIVES/$name.tar.zst (status $(cat "$work/shared.status")): differing DLLs:" \
            "$differing $(cat "$work/shared.err")"
    fi
else
    echo "--   no $name.tar.zst in ORVIK_QT_ARCHIVES (${ORVIK_QT_ARCHIVES:-unset}) to unpack"
fi

[ "$failures" -eq 0 ] || {
    echo "$failures of the Qt archive checks failed"
    exit 1
}
