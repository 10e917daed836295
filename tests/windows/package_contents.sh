#!/usr/bin/env bash
# What the Windows packages hold, read with 7-Zip and ImageMagick: the zip has the program
# and the command line orvik-calc.exe, Qt's German texts, the German read-me and the licences (Windows text files: UTF-8 with a byte order
# mark, CRLF), and no developers' README; the program's icon has every size Windows asks
# for under the name Qt takes at window creation; all its resources are tagged German; the
# installer carries the program's icon, its own version information and DPI awareness, and
# asks for no raised rights.
# Usage: package_contents.sh ZIP SETUP.exe
set -euo pipefail
zip=$(realpath "$1")
setup=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
version=$(basename "$setup" | sed -n 's/^orvik-config-\(.*\)-win64-setup\.exe$/\1/p')
# expect_same, PASSES and FAILURES: the end-to-end tests' counted check.
# shellcheck source=../e2e/xsession.sh
source "$(dirname "$(realpath "$0")")/../e2e/xsession.sh"

unzip -q "$zip" -d "$work/zip"
folder=$(echo "$work"/zip/*)
for file in orvik-config.exe orvik-calc.exe qtbase_de.qm LIESMICH.txt LIZENZ.txt Lizenzen/LGPL-3.txt \
    Lizenzen/GPL-3.txt Lizenzen/Qt.txt Lizenzen/Qt-Sprachdateien.txt Lizenzen/GCC.txt \
    Lizenzen/MinGW-w64.txt; do
    expect_same "$file in the zip" yes "$([ -s "$folder/$file" ] && echo yes || echo no)"
done
expect_same "no Markdown files" "" "$(cd "$folder" && find . -name '*.md')"
mapfile -t texts < <(cd "$folder" && find . -name '*.txt' -printf '%P\n' | sort)
for file in "${texts[@]}"; do
    lines=$(wc -l <"$folder/$file")
    crlf=$(grep -c $'\r$' "$folder/$file" || true)
    expect_same "$file: CRLF line ends only" "$lines" "$crlf"
    expect_same "$file: ends with a line end" "0d0a" "$(tail -c2 "$folder/$file" | od -An -tx1 | tr -d ' \n')"
    expect_same "$file: UTF-8 byte order mark" "efbbbf" "$(head -c3 "$folder/$file" | od -An -tx1 | tr -d ' \n')"
    expect_same "$file: no path of a Debian system" "" "$(grep -o '/usr/share/[^ ]*' "$folder/$file" | head -n1)"
done
# Every licence text a shipped text points to (Lizenzen\NAME.txt) is there, and every text
# in Lizenzen is pointed to.
named=$(cd "$folder" && grep -h -o 'Lizenzen\\[A-Za-z0-9.+-]*[A-Za-z0-9]' -- *.txt Lizenzen/*.txt | sort -u)
for name in $named; do
    expect_same "${name//\\/\/}, which the texts name, is shipped" yes \
        "$([ -s "$folder/${name//\\//}" ] && echo yes || echo no)"
done
expect_same "every text in Lizenzen is named" "" \
    "$(comm -13 <(sed 's/\\/\//' <<<"$named") <(printf '%s\n' "${texts[@]}" | grep '^Lizenzen/'))"
expect_same "the read-me says how to uninstall" 1 "$(grep -c '^Deinstallieren' "$folder/LIESMICH.txt")"
expect_same "the read-me gives the range" 1 "$(grep -c 'von -200 bis +478)' "$folder/LIESMICH.txt")"
# The copyright's year is the release's, as CMakeLists.txt dates it.
release_year=$(sed -n 's/^set(ORVIK_RELEASE_DATE "\([0-9]\{4\}\)-[^"]*")$/\1/p' "$(dirname "$(realpath "$0")")/../../CMakeLists.txt")
expect_same "the licence's copyright year is the release's" 1 \
    "$(tr -d '\r' <"$folder/LIZENZ.txt" | grep -c "^orvik-config.exe, sein Logo und sein Symbol: Copyright © $release_year Orvik\.$")"
expect_same "the licence names Qt's source package" 1 "$(grep -c '^  Quelltext: Die Bibliotheken sind unverändert aus dem Debian-Quellpaket' "$folder/LIZENZ.txt")"
# The licence LIZENZ.txt gives Qt's German texts is the one their copyright file gives all
# of their files.
translations=$(tr -d '\r' <"$folder/Lizenzen/Qt-Sprachdateien.txt" |
    awk '/^Files: \*$/ { files = 1; next } files && /^License: / { sub(/^License: /, ""); print; exit }')
case "$translations" in
"GPL-3 with Qt-1.0 exception")
    # shellcheck disable=SC1111 # the German quotation marks of the text
    wanted="General Public License, Version 3 (Lizenzen\\GPL-3.txt), mit der „Qt Company GPL Exception 1.0“" ;;
*) wanted="(a licence LIZENZ.txt does not know yet: $translations)" ;;
esac
paragraph=$(tr -d '\r' <"$folder/LIZENZ.txt" | awk '/^Qts deutsche Übersetzung \(qtbase_de\.qm\)$/ { on = 1 }
    on && /^$/ { exit } on' | tr '\n' ' ' | tr -s ' ')
expect_same "LIZENZ.txt gives qtbase_de.qm the licence of its copyright file" yes \
    "$([[ $paragraph == *"$wanted"* ]] && echo yes || echo "no: $paragraph")"

# The program's resources.
7zz x -y -tPE -o"$work/exe" "$folder/orvik-config.exe" .rsrc >/dev/null
expect_same "the icon's name" "IDI_ICON1" "$(ls "$work/exe/.rsrc/GROUP_ICON")"
sizes=$(for image in "$work"/exe/.rsrc/ICON/*; do identify -format '%w\n' "$image"; done | sort -n | tr '\n' ' ')
expect_same "the icon's sizes" "16 20 24 32 40 48 64 256 " "$sizes"
# The resource directory's language entries: those that lead to a leaf (the data).
languages=$(x86_64-w64-mingw32-objdump -p "$folder/orvik-config.exe" | awk '
    /Entry: ID:/ { id = $4; sub(/,$/, "", id) }
    /Leaf:/ { print id }' | sort -u | tr '\n' ' ')
expect_same "the resources' language (German)" "0x000407 " "$languages"
exe_version=$(iconv -f UTF-16LE -t UTF-8 <"$work/exe/.rsrc/version.txt" | tr -d '\r')
expect_same "the program's maker" 1 "$(grep -c 'VALUE "CompanyName", *"Orvik"' <<<"$exe_version")"
expect_same "the program's version" 1 "$(grep -c "VALUE \"ProductVersion\", *\"$version\"" <<<"$exe_version")"

# The command line: a console program that runs alone (only Windows' own DLLs), with its
# manifest's UTF-8 code page and German version information.
calc=$folder/orvik-calc.exe
expect_same "orvik-calc.exe is a console program (3, CUI)" "00000003" \
    "$(x86_64-w64-mingw32-objdump -p "$calc" | awk '/^Subsystem/ { print $2 }')"
expect_same "orvik-calc.exe needs only Windows' DLLs" "KERNEL32.dll msvcrt.dll " \
    "$(x86_64-w64-mingw32-objdump -p "$calc" | awk '/DLL Name:/ { print $3 }' | sort | tr '\n' ' ')"
7zz x -y -tPE -o"$work/calc" "$calc" .rsrc >/dev/null
expect_same "orvik-calc.exe's manifest asks for UTF-8" 1 \
    "$(cat "$work"/calc/.rsrc/MANIFEST/* | grep -c '<activeCodePage[^>]*>UTF-8</activeCodePage>')"
calc_version=$(iconv -f UTF-16LE -t UTF-8 <"$work/calc/.rsrc/version.txt" | tr -d '\r')
expect_same "orvik-calc.exe's name" 1 "$(grep -c 'VALUE "OriginalFilename", *"orvik-calc.exe"' <<<"$calc_version")"
expect_same "orvik-calc.exe's version" 1 "$(grep -c "VALUE \"ProductVersion\", *\"$version\"" <<<"$calc_version")"
expect_same "orvik-calc.exe's resources in German" "0x000407 " "$(x86_64-w64-mingw32-objdump -p "$calc" | awk '
    /Entry: ID:/ { id = $4; sub(/,$/, "", id) }
    /Leaf:/ { print id }' | sort -u | tr '\n' ' ')"

# The installer's: the same programs as the zip, and its own resources.
7zz x -y -o"$work/installed" "$setup" orvik-config.exe orvik-calc.exe >/dev/null
for program in orvik-config.exe orvik-calc.exe; do
    expect_same "the installer's $program is the zip's" same \
        "$(cmp -s "$work/installed/$program" "$folder/$program" && echo same || echo different)"
done
7zz x -y -tPE -o"$work/setup" "$setup" .rsrc >/dev/null
setup_version=$(iconv -f UTF-16LE -t UTF-8 <"$work"/setup/.rsrc/*/version.txt | tr -d '\r')
expect_same "the installer's version" 1 "$(grep -c "VALUE \"ProductVersion\", *\"$version\"" <<<"$setup_version")"
expect_same "the installer's maker" 1 "$(grep -c 'VALUE "CompanyName", *"Orvik"' <<<"$setup_version")"
expect_same "the installer's description" 1 "$(grep -c 'VALUE "FileDescription", *"Installation von Orvik Konfiguration"' <<<"$setup_version")"
expect_same "the installer DPI-aware" 1 "$(cat "$work"/setup/.rsrc/*/MANIFEST/* | grep -c '<dpiAware[^>]*>true</dpiAware>')"
# Started with the user's ordinary rights, also by an administrator: it raises them itself,
# for all users only.
expect_same "the installer asks for no raised rights" 1 "$(cat "$work"/setup/.rsrc/*/MANIFEST/* | grep -c '<requestedExecutionLevel level="asInvoker"')"
icon_images() { for image in "$1"/*; do md5sum <"$image"; done | sort; }
expect_same "the installer's icon is the program's" same \
    "$([ "$(icon_images "$work/exe/.rsrc/ICON")" = "$(icon_images "$(echo "$work"/setup/.rsrc/*/ICON)")" ] &&
        echo same || echo different)"

echo "package contents: $PASSES passed, $FAILURES failed"
[ "$FAILURES" -eq 0 ]
