#!/usr/bin/env bash
# The Windows program under Wine: a decimal sign changed in the regional settings is the
# one it reads and writes. Its installer, for all users, over an earlier version while that
# version runs: it asks in German to close the program, then whether to replace the
# earlier version, replaces it, starts the program from its last page, and leaves a
# complete entry under installed programs (its size that of the installed files); neither
# it nor the uninstaller touches the files of a running program; the question to close it
# names no button (Windows names them in its display language, here English); the
# uninstaller, run as the entry says, is done when it returns and leaves nothing behind
# (no NSIS folder in %TEMP%, no empty Uninstall key, others' entries kept). For the
# current user only: nothing machine-wide. Over an earlier installation whose uninstaller
# left a file, the installer stops.
# Usage: settings_and_installer.sh LAUNCHER SETUP.exe OLDER_SETUP.exe   (WINEPREFIX set;
#        LAUNCHER runs the program from the zip; OLDER_SETUP.exe installs an earlier version)
set -euo pipefail
launcher=$(realpath "$1")
setup=$(realpath "$2")
older_setup=$(realpath "$3")
here=$(dirname "$(realpath "$0")")
# shellcheck source=../e2e/xsession.sh
source "$here/../e2e/xsession.sh"
work=$(mktemp -d)
cleanup() {
    [ -n "${PROGRAM_PID:-}" ] && kill "$PROGRAM_PID" 2>/dev/null
    [ -n "${setup_pid:-}" ] && kill "$setup_pid" 2>/dev/null
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
export WINEDEBUG=-all
drive=$WINEPREFIX/drive_c
product="Orvik Konfiguration"
version=$(basename "$setup" | sed -n 's/^orvik-config-\(.*\)-win64-setup\.exe$/\1/p')

# The installed program's process in this test's Wine prefix (another test's Wine has
# another prefix), empty if it does not run.
program_pid() {
    local pid
    for pid in $(pgrep -f 'orvik-config\.exe$' || true); do
        if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
            echo "$pid"
            return
        fi
    done
}
export -f program_pid

# end_program: presses "Ende" and waits for the launcher to end; its status in ENDED, 124
# if it still runs after 20 s (then it is stopped).
end_program() {
    click_on Command2
    ENDED=0
    if timeout 20 tail --pid="$PROGRAM_PID" -f /dev/null; then
        wait "$PROGRAM_PID" || ENDED=$?
    else
        ENDED=124
        kill "$PROGRAM_PID" 2>/dev/null
    fi
    PROGRAM_PID=""
}

# reg_value KEY NAME: the value's type and data as reg.exe shows them ("REG_SZ text"),
# empty if it is missing.
reg_value() {
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        awk -v name="$2" '$1 == name { $1 = ""; sub(/^ +/, ""); print }' || true
}
has_key() { wine reg query "$1" >/dev/null 2>&1 && echo yes || echo no; }
exists() { [ -e "$1" ] && echo yes || echo no; }
# in_prefix FILE: whether FILE is there and, links followed, inside the Wine prefix.
in_prefix() {
    [ -e "$1" ] && [[ $(realpath "$1") == "$(realpath "$WINEPREFIX")"/* ]] && echo yes || echo no
}

# from_start_menu [SHORTCUT]: a launcher that opens the shortcut as a click in the Start
# menu does (without one, the program is started otherwise), and then lasts as long as the
# program's own process (Wine's "start" returns as soon as the program runs, even with /wait).
from_start_menu() {
    local start=""
    # Without LANG, which Qt for Windows would take before the region LC_ALL sets (wine-run).
    [ -n "${1:-}" ] && start="env -u LANG wine start /unix $(printf '%q' "$1")"
    cat >"$work/from-start-menu" <<LAUNCH
#!/usr/bin/env bash
set -euo pipefail
$start
for _ in \$(seq 300); do
    pid=\$(program_pid)
    [ -n "\$pid" ] && exec tail --pid="\$pid" -f /dev/null
    sleep 0.1
done
echo "the program did not start" >&2
exit 1
LAUNCH
    chmod +x "$work/from-start-menu"
    echo "$work/from-start-menu"
}

# The message boxes an installer run with WINEDEBUG=+msgbox has shown, one a line, as text
# (Wine writes them escaped: \\, \r, \n, \00e4).
messages() {
    grep -o 'MSGBOX_OnInit L".*"' "$1" | sed 's/^MSGBOX_OnInit L"//; s/"$//' |
        perl -CS -pe 's/\\(?:([0-9a-f]{4})|(.))/defined $1 ? chr(hex $1) : $2 =~ m{[rn]} ? " " : $2/ge; s/ {2,}/ /g' || true
}
# The buttons' texts in an installer run's log with WINEDEBUG=+win, one a line, without the
# "&" of their access keys.
buttons() {
    grep -o 'WIN_CreateWindowEx L"[^"]*" \(L"Button"\|#0080\|L"#0080"\)' "$1" |
        sed 's/^WIN_CreateWindowEx L"//; s/" .*$//; s/&//g' | grep -v '^$' || true
}
# wait_for_finish_page LOG: until the installer run with WINEDEBUG=+win has made its finish
# page, whose check box for the desktop shortcut it is the only page to have (3 minutes at
# most: it comes once the files are installed).
wait_for_finish_page() {
    for _ in $(seq 1800); do
        grep -q 'WIN_CreateWindowEx L"&Verkn\\00fcpfung auf dem Desktop anlegen"' "$1" && return 0
        sleep 0.1
    done
    echo "no finish page within 3 minutes" >&2
    return 1
}
# finish_installer PAGES: presses "Fertigstellen" on the finish page until the installer
# has ended (60 s at most); INSTALLER_STATUS is its exit status.
finish_installer() {
    for _ in $(seq 120); do
        kill -0 "$setup_pid" 2>/dev/null || break
        press_in "$1" alt+f
        sleep 0.5
    done
    INSTALLER_STATUS=0
    wait "$setup_pid" || INSTALLER_STATUS=$?
    setup_pid=""
}
# wait_for_messages LOG COUNT: until COUNT message boxes have been shown (60 s at most).
wait_for_messages() {
    for _ in $(seq 600); do
        (($(messages "$1" | wc -l) >= $2)) && return 0
        sleep 0.1
    done
    echo "no message box number $2 within 60 s" >&2
    return 1
}
# installer_window [OTHER...]: the installer's newest visible window (a page or a message
# box), but none of the OTHERs; waits 60 s at most for one.
installer_window() {
    local id others
    others=$(printf -- '-e %s ' "${@:-none}")
    for _ in $(seq 600); do
        # shellcheck disable=SC2086 # one grep argument pair per window
        id=$(xdotool search --onlyvisible --name "^Installation von $product\$" 2>/dev/null |
            grep -vx $others | tail -n1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    echo "no installer window within 60 s" >&2
    return 1
}
# press_in WINDOW KEY...: the keys, with the pointer on the window (there is no window
# manager to give it the focus), each once the screen has changed after the one before
# (30 s at most).
screen_sum() { timeout 10 import -window root png:- 2>/dev/null | md5sum; }
press_in() {
    # shellcheck disable=SC2034 # SCREEN and WINDOW: set by the eval, not needed
    local window=$1 before X Y WIDTH HEIGHT SCREEN WINDOW
    shift
    X="" Y="" WIDTH="" HEIGHT=""
    eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)" || true
    [ -n "$X" ] && xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
    for key in "$@"; do
        before=$(screen_sum)
        xdotool key "$key"
        for _ in $(seq 300); do
            [ "$(screen_sum)" != "$before" ] && break
            sleep 0.1
        done
    done
}

# run_windows COMMAND-LINE: runs a Windows command line as it is (Wine would quote each
# argument with a blank, and an NSIS uninstaller reads "_?=FOLDER" only unquoted); its
# exit status.
run_windows() {
    printf '@%s\r\n@exit /b %%errorlevel%%\r\n' "$1" >"$work/run.bat"
    local batch=${work//\//\\}\\run.bat  # on drive Z:, the Linux root
    wine cmd /c "Z:$batch"
}

# quiet_uninstall KEY: the uninstaller of the entry KEY, as its QuietUninstallString says,
# as the list of installed programs runs it; its exit status in UNINSTALL_STATUS. What is
# left of the folder the moment it returns (but for the uninstaller's own file, which a
# running program cannot delete) fails the test; what it left for the next start of
# Windows (Wine cannot move a running program's file either) goes then, at a restart.
quiet_uninstall() {
    local command folder_left
    command=$(reg_value "$1" QuietUninstallString)
    command=${command#REG_SZ }
    folder_left=$(winepath -u "$(reg_value "$1" InstallLocation | sed 's/^REG_SZ //')" 2>/dev/null)
    UNINSTALL_STATUS=0
    run_windows "$command" || UNINSTALL_STATUS=$?
    expect_same "the quiet uninstall has removed the files when it returns" "" \
        "$(find "$folder_left" ! -type d ! -name Deinstallieren.exe 2>/dev/null | sed "s|^$folder_left/||")"
    wineboot --restart
    wineserver --wait
}

# What the installers and uninstallers left in the user's temporary folder: NSIS's
# folders and files (~nsu*.tmp of an uninstaller's copy, ns*.tmp), one a line.
temp_left() { find "$user_profile/Temp" -mindepth 1 -maxdepth 1 -name '*ns*.tmp' -printf '%f\n' | sort; }
users_uninstall='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall'

start_xvfb
international='HKCU\Control Panel\International'
echo "== a decimal comma set in the regional settings of an English (US) format"
LC_ALL=en_US.UTF-8 wine reg add "$international" /v sDecimal /t REG_SZ /d , /f >/dev/null
wineserver --wait
start_program "$launcher" LC_ALL=en_US.UTF-8
type_temperature 100
expect_same "resistance for 100 with the decimal comma" "138,5055" "$(read_text3)"
end_program
expect_same "'Ende' ends the program" 0 "$ENDED"
LC_ALL=en_US.UTF-8 wine reg delete "$international" /v sDecimal /f >/dev/null
wineserver --wait

machine_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\orvik-config"
user_key="HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\orvik-config"
folder="$drive/Program Files/$product"
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/$product.lnk"
public_desktop="$drive/users/Public/Desktop/$product.lnk"
# The user's own folders, which tests/windows/wine-prefix keeps inside the prefix.
user_profile=$(find "$drive/users" -mindepth 1 -maxdepth 1 -type d ! -name Public -print -quit)
user_folder_default="$user_profile/AppData/Local/Programs/$product"
user_start_menu="$user_profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$product.lnk"
user_desktop="$user_profile/Desktop/$product.lnk"

echo "== an earlier version, for all users, silently"
status=0
wine "$older_setup" /S /AllUsers || status=$?
expect_same "the earlier installer's status" 0 "$status"
earlier_version=$(reg_value "$machine_key" DisplayVersion)
expect_same "the earlier version is listed" "yes" "$([ -n "$earlier_version" ] && [ "$earlier_version" != "REG_SZ $version" ] && echo yes || echo "no: $earlier_version")"
start_program "$(from_start_menu "$shortcut")" LC_ALL=de_DE.UTF-8
type_temperature 100
expect_same "resistance for 100, installed program" "138,5055" "$(read_text3)"

echo "== the new installer while the earlier version runs"
status=0
wine "$setup" /S || status=$?
expect_same "a silent installer stops (status 2)" 2 "$status"
expect_same "the earlier version is still listed" "$earlier_version" "$(reg_value "$machine_key" DisplayVersion)"
expect_same "the program still runs" "yes" "$([ -n "$(program_pid)" ] && echo yes || echo no)"
uninstaller=$(reg_value "$machine_key" UninstallString | sed -n 's/^REG_SZ "\([^"]*\)".*$/\1/p')
status=0
run_windows "\"$uninstaller\" /S _?=${uninstaller%\\*}" || status=$?
expect_same "its uninstaller stops too (status 2)" 2 "$status"
expect_same "the program's files stay" "yes" "$(exists "$folder/orvik-config.exe")"

# Interactively: the question to close the program, answered once the program has ended;
# the question whether to replace the earlier version; the pages; the finish page starts
# the program ("Programm starten" is ticked). Windows names the message boxes' buttons in its
# display language, here English: the text must not name them.
LANG=en_US.UTF-8 WINEDEBUG=+msgbox,+win wine "$setup" >"$work/setup.log" 2>&1 &
setup_pid=$!
wait_for_messages "$work/setup.log" 1
# shellcheck disable=SC1111 # the German quotation marks of the message
expect_same "the question to close the program" \
    "$product läuft noch. Bitte schließen Sie das Programm und versuchen Sie es dann erneut." \
    "$(messages "$work/setup.log" | sed -n 1p)"
box=$(installer_window)
# shellcheck disable=SC1111 # the German quotation marks of button names
expect_same "it names no button (Windows' button texts here: $(buttons "$work/setup.log" | paste -sd ' '))" "" \
    "$(messages "$work/setup.log" | sed -n 1p | grep -o '„[^“]*“' | grep -vxFf <(buttons "$work/setup.log" | sed 's/.*/„&“/') || true)"
end_program
expect_same "the earlier version has ended" "" "$(program_pid)"
press_in "$box" Return                                        # Wiederholen
pages=$(installer_window "$box")
press_in "$pages" alt+w alt+a alt+w alt+i                     # Weiter, Annehmen, Weiter, Installieren
wait_for_messages "$work/setup.log" 2
# shellcheck disable=SC1111 # the German quotation marks of the message
expect_same "the question to replace the earlier version" \
    "$product ${earlier_version#REG_SZ } ist bereits in „C:\\Program Files\\$product“ installiert. Soll es durch die Version $version ersetzt werden?" \
    "$(messages "$work/setup.log" | sed -n 2p)"
press_in "$(installer_window "$pages" "$box")" Return         # Ja
wait_for_finish_page "$work/setup.log"
press_in "$pages" alt+v                                       # Verknüpfung auf dem Desktop
finish_installer "$pages"
expect_same "the interactive installer's status" 0 "$INSTALLER_STATUS"
expect_same "no other message box" 2 "$(messages "$work/setup.log" | wc -l)"
# The program the finish page started, whose window may be there already.
WINDOWS_BEFORE="" start_program "$(from_start_menu)" LC_ALL=de_DE.UTF-8
expect_same "the finish page started the program" yes "$([ -n "$WINDOW_ID" ] && echo yes || echo no)"
windows_folder="C:\\Program Files\\$product"
status=0
run_windows "\"$windows_folder\\Deinstallieren.exe\" /S _?=$windows_folder" || status=$?
expect_same "the new uninstaller leaves the running program alone (status 2)" 2 "$status"
expect_same "and its files" "yes" "$(exists "$folder/Qt6Core.dll")"
end_program

echo "== the entry under installed programs"
expect_same "one entry of the program" 1 "$(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' 2>/dev/null | tr -d '\r' | grep -ci 'uninstall\\orvik-config')"
for entry in \
    "DisplayName|REG_SZ $product" \
    "DisplayVersion|REG_SZ $version" \
    "Publisher|REG_SZ Orvik" \
    "DisplayIcon|REG_SZ $windows_folder\\orvik-config.exe,0" \
    "InstallLocation|REG_SZ $windows_folder" \
    "UninstallString|REG_SZ \"$windows_folder\\Deinstallieren.exe\" _?=$windows_folder" \
    "NoModify|REG_DWORD 0x1" \
    "NoRepair|REG_DWORD 0x1"; do
    expect_same "${entry%%|*}" "${entry#*|}" "$(reg_value "$machine_key" "${entry%%|*}")"
done
size=$(reg_value "$machine_key" EstimatedSize)
# The installer's size (its directory page shows it as "Benötigter Speicher", in MB, from
# the same sum) is that of the files it installs, each in whole KiB begun.
files_kib=$(find "$folder" -type f ! -name Deinstallieren.exe -printf '%s\n' | awk '{ kib += int(($1 + 1023) / 1024) } END { print kib }')
expect_same "EstimatedSize: the installed files' KiB" "REG_DWORD $(printf '0x%x' "$files_kib")" "$size"
expect_same "the desktop shortcut, on the desktop of all users in the prefix" yes "$(in_prefix "$public_desktop")"
expect_same "Qt's German texts installed" "yes" "$(exists "$folder/qtbase_de.qm")"
expect_same "the read-me installed" "yes" "$(exists "$folder/LIESMICH.txt")"

echo "== the uninstaller, silently, as its entry says"
expect_same "QuietUninstallString: in place, so that it can be waited for" \
    "REG_SZ \"$windows_folder\\Deinstallieren.exe\" /S _?=$windows_folder" \
    "$(reg_value "$machine_key" QuietUninstallString)"
quiet_uninstall "$machine_key"
expect_same "the uninstaller's status" 0 "$UNINSTALL_STATUS"
expect_same "program folder removed, its uninstaller too" "no" "$(exists "$folder")"
expect_same "Start-menu entry removed" "no" "$(exists "$shortcut")"
expect_same "desktop shortcut removed" "no" "$(exists "$public_desktop")"
expect_same "entry removed" "no" "$(has_key "$machine_key")"
expect_same "nothing left under Software\\Orvik" "no" "$(has_key 'HKLM\Software\Orvik')"

echo "== for the current user only, silently"
wine "$setup" /S /CurrentUser
wineserver --wait
user_folder=$(reg_value "$user_key" InstallLocation)
user_folder=${user_folder#REG_SZ }
expect_same "installed in the user's own folder" "yes" "$([[ $user_folder == *"\\users\\"* ]] && exists "$(winepath -u "$user_folder" 2>/dev/null)/orvik-config.exe")"
expect_same "no entry for all users" "no" "$(has_key "$machine_key")"
expect_same "nothing in Program Files" "no" "$(exists "$folder")"
expect_same "no Start-menu entry for all users" "no" "$(exists "$shortcut")"
user_shortcut=$(find "$drive/users" -path '*/Start Menu/Programs/*' -name "$product.lnk" -print -quit)
expect_same "a Start-menu entry of the user's" "yes" "$([ -n "$user_shortcut" ] && echo yes || echo no)"
# Another program's entry beside it, which the uninstaller leaves, and so the Uninstall key.
wine reg add "$users_uninstall\\anderes-programm" /v DisplayName /d "Anderes Programm" /f >/dev/null
quiet_uninstall "$user_key"
expect_same "the user's entry removed" "no" "$(has_key "$user_key")"
expect_same "another program's entry kept" "REG_SZ Anderes Programm" "$(reg_value "$users_uninstall\\anderes-programm" DisplayName)"
wine reg delete "$users_uninstall\\anderes-programm" /f >/dev/null
expect_same "the user's program folder removed" "no" "$(exists "$(winepath -u "$user_folder" 2>/dev/null)")"
expect_same "the user's Start-menu entry removed" "no" "$(exists "$user_shortcut")"

echo "== one installation, whatever the mode"
# installations: what there is of the installation for all users and of the current user's:
# the version its entry names, its program folder, its Start-menu shortcut.
installation() {
    local version
    version=$(reg_value "$1" DisplayVersion)
    version=${version#REG_SZ }
    echo "${version:-no entry}, folder $(exists "$2"), shortcut $(exists "$3")"
}
installations() {
    echo "all users: $(installation "$machine_key" "$folder" "$shortcut");" \
        "current user: $(installation "$user_key" "$user_folder_default" "$user_start_menu")"
}
none="no entry, folder no, shortcut no"
earlier="${earlier_version#REG_SZ }, folder yes, shortcut yes"
this="$version, folder yes, shortcut yes"
expect_same "nothing installed to begin with" "all users: $none; current user: $none" "$(installations)"
# install SETUP MODE: a silent installation, for AllUsers or for the CurrentUser.
install() {
    wine "$1" /S "/$2"
    wineserver --wait
}
# uninstall FOLDER: its uninstaller, silently, as from the list of installed programs.
uninstall() {
    if [ "$1" = "$folder" ]; then quiet_uninstall "$machine_key"; else quiet_uninstall "$user_key"; fi
}
pending_renames() { reg_value 'HKLM\System\CurrentControlSet\Control\Session Manager' PendingFileRenameOperations; }
# hidden ROOT-KEY: the entry is renamed while COMMAND... runs, so that an installer does not
# see it (as an installer before this one would not have), and named again after.
hidden() {
    local key=$1
    shift
    wine reg add "$key" /v DisplayName /d "anderes Programm" /f >/dev/null
    "$@"
    wine reg add "$key" /v DisplayName /d "$product" /f >/dev/null
}

install "$older_setup" CurrentUser
expect_same "an earlier version for the current user" "all users: $none; current user: $earlier" "$(installations)"
install "$setup" AllUsers
expect_same "the new one for all users replaces it" "all users: $this; current user: $none" "$(installations)"
expect_same "so the current user's uninstaller is gone" no "$(exists "$user_folder_default/Deinstallieren.exe")"
expect_same "nothing left to delete at the next start (the new uninstaller, say)" "" "$(pending_renames)"
expect_same "no empty Uninstall key of the user's" no "$(has_key "$users_uninstall")"
uninstall "$folder"
expect_same "and the uninstaller for all users leaves nothing" "all users: $none; current user: $none" "$(installations)"

install "$older_setup" AllUsers
expect_same "an earlier version for all users" "all users: $earlier; current user: $none" "$(installations)"
# An earlier uninstaller that leaves a file: the installer stops rather than install over it.
touch "$folder/Rest.dll"
status=0
wine "$setup" /S /CurrentUser || status=$?
expect_same "over a half-removed installation, the installer stops (status 2)" 2 "$status"
expect_same "and installs nothing" "all users: no entry, folder yes, shortcut no; current user: $none" "$(installations)"
expect_same "what is left there stays" "Rest.dll" "$(ls "$folder")"
rm "$folder/Rest.dll"
rmdir "$folder"
install "$setup" CurrentUser
expect_same "the new one for the current user replaces it" "all users: $none; current user: $this" "$(installations)"
expect_same "so the uninstaller for all users is gone" no "$(exists "$folder/Deinstallieren.exe")"
uninstall "$user_folder_default"
expect_same "and the current user's uninstaller leaves nothing" "all users: $none; current user: $none" "$(installations)"
expect_same "not even an empty Uninstall key" no "$(has_key "$users_uninstall")"

# Two installations, as installers before this one left them: each uninstaller removes its
# own installation and nothing of the other's.
install "$setup" CurrentUser
hidden "$user_key" install "$setup" AllUsers
expect_same "one installation in each mode" "all users: $this; current user: $this" "$(installations)"
uninstall "$user_folder_default"
expect_same "the current user's uninstaller removes only that user's" "all users: $this; current user: $none" "$(installations)"
hidden "$machine_key" install "$setup" CurrentUser
uninstall "$folder"
expect_same "the uninstaller for all users removes only theirs" "all users: $none; current user: $this" "$(installations)"
uninstall "$user_folder_default"
expect_same "both removed" "all users: $none; current user: $none" "$(installations)"

# Interactively: the question says that the earlier installation was for all users and the
# new one is for the current user only; the desktop shortcut is asked for on the last page.
install "$older_setup" AllUsers
WINEDEBUG=+msgbox,+win wine "$setup" /CurrentUser >"$work/setup.log" 2>&1 &
setup_pid=$!
pages=$(installer_window)
press_in "$pages" alt+w alt+a alt+w alt+i                     # Weiter, Annehmen, Weiter, Installieren
wait_for_messages "$work/setup.log" 1
# shellcheck disable=SC1111 # the German quotation marks of the message
expect_same "the question to replace an installation of the other mode" \
    "$product ${earlier_version#REG_SZ } ist bereits in „C:\\Program Files\\$product“ installiert. Die bisherige Installation gilt für alle Benutzer dieses Computers, die neue nur für Sie. Soll es durch die Version $version ersetzt werden?" \
    "$(messages "$work/setup.log" | sed -n 1p)"
press_in "$(installer_window "$pages")" Return                 # Ja
wait_for_finish_page "$work/setup.log"
press_in "$pages" alt+v alt+s                                 # Verknüpfung an, Programm starten aus
finish_installer "$pages"
expect_same "the interactive installer's status" 0 "$INSTALLER_STATUS"
expect_same "it replaced the installation for all users" "all users: $none; current user: $this" "$(installations)"
expect_same "the desktop shortcut, on the user's desktop in the prefix" yes "$(in_prefix "$user_desktop")"
started=$(program_pid)
expect_same "the program was not started" "" "$started"
if [ -n "$started" ]; then kill "$started"; fi
uninstall "$user_folder_default"
expect_same "the uninstaller removes the desktop shortcut too" no "$(exists "$user_desktop")"
expect_same "and leaves nothing" "all users: $none; current user: $none" "$(installations)"

expect_same "nothing of NSIS's left in the temporary folder" "" "$(temp_left)"
echo "installer: $PASSES passed, $FAILURES failed"
[ "$FAILURES" -eq 0 ]
