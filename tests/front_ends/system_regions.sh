#!/usr/bin/env bash
# The window takes its separators from the system's regional settings (QLocale::system());
# the page is compared with Qt's separators for each language by name. Under each language
# of languages.txt set as the system's (LC_ALL), the calculation as the window calls it must
# give what the reference gives, for every text of the corpus, read as a temperature and as
# a resistance: on Linux, and on Windows, where the system's separators are Windows'
# (Wine's), not Qt's.
# Usage: system_regions.sh REFERENCE_TOOL SYSTEM_TOOL [RUNNER...]
#   REFERENCE_TOOL: a native window_outcomes, run with the languages by name;
#   SYSTEM_TOOL: a window_outcomes run under each system region, through RUNNER if given
#   (tests/windows/wine-run for the Windows one).
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 REFERENCE_TOOL SYSTEM_TOOL [RUNNER...]" >&2; exit 2; }
reference=$(realpath "$1")
system_tool=$(realpath "$2")
shift 2
runner=("$@")
[ $# -eq 0 ] || runner[0]=$(realpath "$1")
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
"$reference" "$work/reference.json" "${locales[@]/_/-}"
# The same texts read as resistances, with the settings' spans.
"$reference" --resistances "$work/reference-resistances.json" "${locales[@]/_/-}"
results=()
resistance_results=()
for locale in "${locales[@]}"; do
    # The C library switches only to a generated locale; without it the system would
    # silently stay in another region (window_outcomes says so too).
    locale -a | grep -qix "$locale.utf8" ||
        { echo "FAIL the locale $locale.UTF-8 is not generated (scripts/setup-debian does that)"; exit 1; }
    # Run from the work folder with a relative output path: a Windows program under Wine
    # finds it there too.
    (cd "$work" && LC_ALL=$locale.UTF-8 "${runner[@]}" "$system_tool" --system "$locale.json" \
        "${locale/_/-}")
    (cd "$work" && LC_ALL=$locale.UTF-8 "${runner[@]}" "$system_tool" --resistances --system \
        "$locale-resistances.json" "${locale/_/-}")
    results+=("system=$work/$locale.json")
    resistance_results+=("system=$work/$locale-resistances.json")
done
status=0
python3 "$here/compare_outcomes.py" "reference=$work/reference.json" "${results[@]}" || status=1
python3 "$here/compare_outcomes.py" "reference=$work/reference-resistances.json" \
    "${resistance_results[@]}" || status=1
exit "$status"
