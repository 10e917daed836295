#!/usr/bin/env bash
# No program or library below DIR carries an empty or relative RUNPATH or RPATH entry: an
# empty one means the current folder, and either would load a library put there.
# Usage: runpath.sh DIR...
set -euo pipefail
checked=0
bad=0
while IFS= read -r -d '' file; do
    head -c 4 "$file" 2>/dev/null | grep -q $'\x7fELF' || continue
    checked=$((checked + 1))
    if ! dynamic=$(readelf -d "$file" 2>&1); then
        echo "FAIL $file: readelf cannot read it: $dynamic"
        bad=$((bad + 1))
        continue
    fi
    paths=$(sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]/\2/p' <<<"$dynamic")
    [ -z "$paths" ] && continue
    IFS=: read -r -a entries <<<"$paths:"
    for entry in "${entries[@]}"; do
        if [ -z "$entry" ] || [ "${entry:0:1}" != / ]; then
            echo "FAIL $file: RUNPATH [$paths]"
            bad=$((bad + 1))
            break
        fi
    done
done < <(find "$@" -type f \( -perm -u+x -o -name '*.so*' \) -print0)
echo "runpath: $checked binaries checked, $bad with an empty or relative entry"
[ "$checked" -gt 0 ] && [ "$bad" -eq 0 ]
