#!/usr/bin/env bash
# Start-up of the Windows program under Wine against its floors: the one-label window
# (bench/one_label_window.cpp, cross-built with the same Qt and options and started from the
# program's unpacked zip, with the same DLLs and plugins beside it), once in Qt's default
# font and once in the program's, and Wine's Notepad. Each is timed from its start
# (`wine PROGRAM.exe`) to its first painted frame as the X server shows it, from outside and
# in the same way for all (bench/first_frame.cpp): the first moment the window shows its
# settled look, which each program's first run records (pixels that keep changing, as a
# blinking caret, left out). They run interleaved, in a rotating order, after 3 warm-up
# rounds, in an Xvfb and a Wine prefix of their own, with one wineserver kept running
# throughout; the figures are the medians of the per-round ratios.
# Usage: bench/windows_startup.sh [ROUNDS]   (after scripts/windows, and the native
#        first_frame built: cmake --build --preset release; FIRST_FRAME names another;
#        ORVIK_LOOKS=DIR keeps the settled looks, as PAM pictures)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-21}
first_frame=$(realpath "${FIRST_FRAME:-build/release/bench/first_frame}")
zips=(build/windows/orvik-config-*-win64.zip)
label_window=build/windows/one_label_window.exe
for file in "$first_frame" "${zips[0]}" "$label_window"; do
    [ -f "$file" ] || { echo "missing $file: scripts/windows, and the release build" >&2; exit 1; }
done

dir=$(mktemp -d)
# shellcheck source=../tests/e2e/xsession.sh
source tests/e2e/xsession.sh
# ORVIK_LOOKS=DIR keeps the settled looks there (and what a window showed instead), to be
# checked by eye.
keep_looks() { [ -z "${ORVIK_LOOKS:-}" ] || cp "$dir"/*.pam "$ORVIK_LOOKS"/ 2>/dev/null || true; }
trap 'keep_looks; WINEPREFIX="$dir/prefix" wineserver -k 2>/dev/null || true; stop_xvfb; rm -rf "$dir"' EXIT
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
WINEPREFIX=$(tests/windows/wine-prefix "$dir/prefix")
export WINEPREFIX
# The user's folders (Desktop, Documents, ...) inside the prefix, not links to the Linux home.
find "$WINEPREFIX/drive_c/users" -mindepth 2 -maxdepth 2 -type l | while IFS= read -r link; do
    rm "$link"
    mkdir "$link"
done
wineserver --wait

unzip -q "${zips[0]}" -d "$dir/zip"
folder=$(echo "$dir"/zip/*/)
cp "$label_window" "$folder"
# The one-label window twice: with Qt's default font, which the prefix lacks (as many a
# Windows machine lacks the fonts a program asks for), and with the font the program's
# window is drawn in, which it finds at once.
declare -A command=(
    [program]="$folder/orvik-config.exe"
    [label]="$folder/one_label_window.exe"
    [label_font]="$folder/one_label_window.exe|Liberation Sans"
    [notepad]=notepad
)
programs=(program label label_font notepad)

start_xvfb
start_idle_client
wineserver -p  # kept running: no program pays for starting it

# start NAME PICTURE: first_frame on NAME's command line (its words split at "|").
start() {
    local words
    IFS='|' read -r -a words <<<"${command[$1]}"
    "$first_frame" "$2" wine "${words[@]}"
}
# run NAME ROUND: appends "ROUND MICROSECONDS" to $dir/NAME.
run() {
    local result
    result=$(start "$1" "$dir/$1.pam") ||
        { echo "$1 in round $2: no first frame" >&2; return 1; }
    echo "$2 ${result#first_frame_us }" >>"$dir/$1"
}
for name in "${programs[@]}"; do
    echo "$name: its settled look, $(start "$name" "$dir/$name.pam")"
done
for round in $(seq -3 "$rounds"); do
    for i in "${!programs[@]}"; do
        run "${programs[$(((round + 3 + i) % ${#programs[@]}))]}" "$round"
    done
done

# The medians of the per-round ratios, warm-up rounds left out.
ratio() {  # ratio A B
    join "$dir/$1" "$dir/$2" | awk -v a="$1" -v b="$2" '
        $1 > 0 { n++; r[n] = $2 / $3; ta[n] = $2; tb[n] = $3 }
        function median(v,   i, j, t) {
            for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) {
                t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
            return (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        }
        END {
            printf "%-10s / %-10s  first frame %.3f   (medians: %.1f ms / %.1f ms; %d rounds)\n", \
                a, b, median(r), median(ta) / 1000, median(tb) / 1000, n
        }'
}
ratio program label
ratio program label_font
ratio program notepad
ratio label notepad
ratio label_font notepad
