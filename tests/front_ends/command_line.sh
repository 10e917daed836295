#!/usr/bin/env bash
# orvik-calc's answers against the window's calculation, over the front-ends' corpus, under
# each region of languages.txt set as the system's (LC_ALL): on Linux, and for the Windows
# program under Wine, whose regional settings follow LC_ALL as for the window's comparison
# (system_regions.sh). The reference is window_outcomes with Qt's separators for each
# language by name; command_line.py hands the texts to orvik-calc and compares.
# Usage: command_line.sh WINDOW_OUTCOMES LAYOUT.json ORVIK_CALC [RUNNER...]
#   WINDOW_OUTCOMES: a native window_outcomes; LAYOUT.json: the build's (the messages'
#   words); RUNNER: what starts ORVIK_CALC (wine for orvik-calc.exe).
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 WINDOW_OUTCOMES LAYOUT.json ORVIK_CALC [RUNNER...]" >&2; exit 2; }
reference_tool=$(realpath "$1")
layout=$(realpath "$2")
program=$(realpath "$3")
shift 3
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ORVIK_REGIONS, if set, names the regions to test (blank-separated, as languages.txt names
# them): a run per region can then have a Wine prefix of its own, as Wine keeps one set of
# regional settings per prefix and sets it anew from LC_ALL at each program's start.
if [ -n "${ORVIK_REGIONS:-}" ]; then
    read -r -a locales <<<"$ORVIK_REGIONS"
else
    mapfile -t locales < <(grep '^[a-z]' "$here/languages.txt")
fi
"$reference_tool" "$work/temperatures.json" "${locales[@]/_/-}"
references=("$work/temperatures.json")
# The resistance texts and the settings' spans, where window_outcomes asks them.
if "$reference_tool" --resistances "$work/resistances.json" "${locales[@]/_/-}" 2>/dev/null; then
    references+=("$work/resistances.json")
else
    echo "FAIL window_outcomes does not compute the resistance texts (--resistances)"
    exit 1
fi
failed=0
for locale in "${locales[@]}"; do
    locale -a | grep -qix "$locale.utf8" ||
        { echo "FAIL the locale $locale.UTF-8 is not generated (scripts/setup-debian does that)"; exit 1; }
    for reference in "${references[@]}"; do
        python3 "$here/command_line.py" "$reference" "$layout" "$locale" "$program" "$@" || failed=1
    done
done
[ "$failed" -eq 0 ] && echo "orvik-calc: the window's outcomes in every region"
exit "$failed"
