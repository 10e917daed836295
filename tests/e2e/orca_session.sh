# shellcheck shell=bash
# A desktop session of its own with Orca, whose every message to speech-dispatcher is
# written into a file, for the tests that listen to what Orca says: screen_reader.sh (the
# window) and page_screen_reader.sh (the page). Sourced; sources xsession.sh. A test script
# first calls enter_screen_reader_session, which runs the script again inside:
#   - a process namespace of its own. Orca refuses to start while it finds another Orca of
#     its user (pgrep -u UID -x orca), and `orca --replace` ends every Orca of its user that
#     it finds. Inside, Orca sees no Orca of the machine's, nor of another run of the test.
#   - when started as root, the user orvik-screen-reader (made if missing, as
#     scripts/setup-debian does), for the whole session: a process namespace does not hide
#     its processes from the machine's own, so an `orca --replace` of root's, or of any
#     user's but this one, would otherwise find this test's Orca by name and end it. That
#     user may not reach the checkout (root's home, and any folder made by mktemp -d, only
#     root may enter): the session runs from a copy that it can read, in a folder of /tmp
#     made for it and removed after it, of these scripts, of what the test is given (the
#     program, the page), of the layout, and of what SCREEN_READER_SESSION_FILES names.
#   - for a developer who is not root, a user namespace under the developer's own user ID,
#     as there is no other user to become. An `orca --replace` of the developer's own that
#     runs during the test ends the test's Orca; the test then fails and says so.
#   - a D-Bus session of its own.
# Then start_accessible_desktop starts Xvfb, openbox and the AT-SPI bus, and start_orca
# speech-dispatcher and Orca in German, and waits until Orca says that it runs.
ORCA_SESSION_DIR=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
# shellcheck source=xsession.sh
source "$ORCA_SESSION_DIR/xsession.sh"

SCREEN_READER_USER=orvik-screen-reader
# What Orca says once it has said all it had to say to a step (see finish_step).
ANSWER_END="Ende der Antwort"

# ensure_screen_reader_user: makes the session's user if it is missing; as root.
ensure_screen_reader_user() {
    local deadline=$((SECONDS + 60))
    until getent passwd "$SCREEN_READER_USER" >/dev/null; do
        # Another run may be making it at the same moment: useradd then fails, and the next
        # round finds it.
        useradd --system --user-group --no-create-home --home-dir /nonexistent \
            --shell /usr/sbin/nologin --comment "orvik-config screen reader tests" \
            "$SCREEN_READER_USER" 2>/dev/null && break
        if ((SECONDS >= deadline)); then
            echo "could not make the user $SCREEN_READER_USER" >&2
            return 1
        fi
        sleep 0.2
    done
}

# The first process of the namespace, which inherits every process whose parent has
# ended: a shell, which reaps them without a word (dbus-run-session would name each one),
# runs its arguments and exits with their status. --kill-child: when the test is killed
# (a CTest timeout), so is this process, and with it the whole namespace.
# shellcheck disable=SC2016  # for the inner shell
SESSION_INIT='"$@"; exit'

# What a test needs in its session besides these scripts, what it is given and the layout:
# paths from the checkout's top (see enter_screen_reader_session).
SCREEN_READER_SESSION_FILES=()
CHECKOUT_DIR=$(realpath "$ORCA_SESSION_DIR/../..")

# copy_for_session COPY: copies into the folder COPY these scripts (as tests/e2e, where
# they are in the checkout) and SCREEN_READER_SESSION_FILES (at the same place); sets
# SESSION_LAYOUT to the copy of the layout the tests read, if there is one.
copy_for_session() {
    local copy=$1 file layout
    mkdir -p "$copy/tests"
    cp -r "$ORCA_SESSION_DIR" "$copy/tests/e2e"
    cp "$ORCA_SESSION_DIR/../expected_texts.json" "$copy/tests/expected_texts.json"
    for file in "${SCREEN_READER_SESSION_FILES[@]}"; do
        mkdir -p "$copy/$(dirname "$file")"
        cp -r "$CHECKOUT_DIR/$file" "$copy/$file"
    done
    SESSION_LAYOUT=""
    layout=${ORVIK_LAYOUT:-$CHECKOUT_DIR/build/dev/layout.json}
    if [ -f "$layout" ]; then
        SESSION_LAYOUT=$copy/layout.json
        cp "$layout" "$SESSION_LAYOUT"
    fi
}

# expected_text KEY: the words the tests expect under KEY of tests/expected_texts.json.
expected_text() {
    /usr/bin/python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' \
        "$ORCA_SESSION_DIR/../expected_texts.json" "$1"
}

# enter_screen_reader_session SCRIPT [ARGUMENT...]: runs SCRIPT again as described above,
# unless this already is that run. As root, SCRIPT runs from the copy, and an ARGUMENT that
# names a file or folder is copied too and replaced by its copy.
enter_screen_reader_session() {
    [ -z "${ORVIK_SCREEN_READER_SESSION:-}" ] || return 0
    local script=$1
    shift
    if [ "$(id -u)" -eq 0 ]; then
        ensure_screen_reader_user || exit 1
        local copy argument arguments=() status=0
        copy=$(mktemp -d /tmp/orvik-screen-reader.XXXXXX)
        # shellcheck disable=SC2064  # the folder is known now
        trap "rm -rf '$copy'" EXIT
        copy_for_session "$copy"
        for argument in "$@"; do
            if [ -e "$argument" ]; then
                mkdir "$copy/argument${#arguments[@]}"
                cp -r "$argument" "$copy/argument${#arguments[@]}/"
                argument=$copy/argument${#arguments[@]}/$(basename "$argument")
            fi
            arguments+=("$argument")
        done
        chmod -R a+rX "$copy"
        env ORVIK_SCREEN_READER_SESSION=1 ORVIK_LAYOUT="$SESSION_LAYOUT" HOME=/nonexistent \
            USER="$SCREEN_READER_USER" LOGNAME="$SCREEN_READER_USER" \
            unshare --pid --fork --kill-child --mount-proc \
            setpriv --reuid="$SCREEN_READER_USER" --regid="$SCREEN_READER_USER" --clear-groups \
            bash -c "$SESSION_INIT" session dbus-run-session -- \
            "$copy/tests/e2e/$(basename "$script")" "${arguments[@]}" &
        local session=$!
        # This shell is asked to end (a CTest timeout): so is the session, by killing the
        # first process of its namespace, which ends every other; unshare, which ignores
        # SIGTERM and SIGINT, cannot do that, as the change of user in between clears what
        # --kill-child asks of the kernel. The copy goes once the session has ended.
        # shellcheck disable=SC2064  # the process is known now
        trap "kill -KILL \$(cat /proc/$session/task/$session/children 2>/dev/null) $session 2>/dev/null" \
            TERM INT HUP
        while :; do
            status=0
            wait "$session" || status=$?
            kill -0 "$session" 2>/dev/null || break
        done
        exit "$status"
    fi
    exec env ORVIK_SCREEN_READER_SESSION=1 unshare --user --map-root-user --pid --fork \
        --kill-child --mount-proc bash -c "$SESSION_INIT" session \
        dbus-run-session -- "$script" "$@"
}

# start_accessible_desktop: the session's desktop in WORK (begin_session first): its own
# home and XDG folders, Xvfb, openbox, the AT-SPI bus.
start_accessible_desktop() {
    export XDG_RUNTIME_DIR=$WORK/runtime XDG_CONFIG_HOME=$WORK/config XDG_DATA_HOME=$WORK/data
    export XDG_CACHE_HOME=$WORK/cache HOME=$WORK
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    start_xvfb
    start_window_manager
    start_accessibility_bus
}

# start_orca: Orca on the desktop. Sets SPOKEN, the file of what Orca says, a message a
# line, and ORCA_PID. Orca's debug output goes to the file ORVIK_ORCA_DEBUG names, if set,
# and every message on the AT-SPI bus, with its time and arguments, to the file
# ORVIK_AT_SPI_MONITOR names (files that the session's user may write): the monitor shows
# who waited for whom without slowing Orca down as its debug output does.
start_orca() {
    if [ -n "${ORVIK_AT_SPI_MONITOR:-}" ]; then
        local bus
        bus=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress | tr -d ' ')
        dbus-monitor --address "$bus" >"$ORVIK_AT_SPI_MONITOR" 2>&1 &
        HELPER_PIDS+=($!)
    fi
    start_speech_capture
    # Orca's key for the time (Orca+t) says ANSWER_END instead: see finish_step.
    mkdir -p "$WORK/orca"
    cat >"$WORK/orca/user-settings.conf" <<SETTINGS
{"general": {}, "pronunciations": {}, "keybindings": {},
 "profiles": {"default": {"profile": ["Default", "default"], "pronunciations": {},
                          "keybindings": {}, "presentTimeFormat": "$ANSWER_END"}}}
SETTINGS
    # In German, as the technicians who use the program hear it. A debug file, even
    # /dev/null, has Orca write out every event: only when asked for.
    local debug=()
    [ -z "${ORVIK_ORCA_DEBUG:-}" ] || debug=(--debug-file "$ORVIK_ORCA_DEBUG")
    LANG=de_DE.UTF-8 LANGUAGE=de orca -u "$WORK/orca" "${debug[@]}" >"$WORK/orca.log" 2>&1 &
    ORCA_PID=$!
    disown "$ORCA_PID" # killed at the end (on_session_end), which is no news
    HELPER_PIDS+=("$ORCA_PID")
    waits_for "Bildschirmleser an" 60 || { echo "Orca did not say that it runs" >&2; return 1; }
    # Orca says so before its main loop runs, and a window that opened in between went
    # unspoken in one of 20 runs with every core busy (see orca_listens.py).
    /usr/bin/python3 "$ORCA_SESSION_DIR/orca_listens.py" 60 ||
        { echo "Orca does not answer on the AT-SPI bus" >&2; return 1; }
    STEP_START=$(($(wc -l <"$SPOKEN") + 1))
    STEP_END=""
}

# start_program_heard BINARY [ENV=VALUE...]: start_program, on a desktop whose new windows
# do not take the focus (WM_FOCUS_NEW=no before start_accessible_desktop); the window is
# activated once the program answers on the AT-SPI bus. Qt's bridge reaches the bus from
# the program's event loop while the window opens: a window activated before that is never
# told to Orca, which then says nothing of the program (as in 2 of 20 runs on a loaded
# machine, and always while the bus's launcher is held up).
start_program_heard() {
    start_program "$@" || return 1
    /usr/bin/python3 "$ORCA_SESSION_DIR/orca_listens.py" 60 "$(basename "$1")" ||
        { echo "the program does not answer on the AT-SPI bus" >&2; return 1; }
    xdotool windowactivate --sync "$WINDOW_ID"
}

# start_speech_capture: speech-dispatcher, without sound (libao's null driver) and with a
# module that says nothing, logging what its clients send; spoken_lines.py writes each
# message Orca sends on a line of SPOKEN.
start_speech_capture() {
    SPOKEN=$WORK/spoken.txt
    : >"$SPOKEN"
    mkdir -p "$WORK/speechd/modules"
    cat >"$WORK/speechd/speechd.conf" <<CONF
AddModule "silent" "sd_generic" "silent.conf"
DefaultModule silent
DefaultLanguage "de"
AudioOutputMethod "libao"
LogLevel 2
LogDir "$WORK"
CustomLogFile "protocol" "$WORK/protocol.log"
CONF
    cat >"$WORK/speechd/modules/silent.conf" <<CONF
GenericExecuteSynth "true"
AddVoice "de" "MALE1" "de"
AddVoice "en" "MALE1" "en"
DefaultVoice "de"
GenericLanguage "de" "de" "utf-8"
GenericLanguage "en" "en" "utf-8"
CONF
    echo "default_driver=null" >"$WORK/.libao"
    start_helper env HOME="$WORK" speech-dispatcher -s -t 0 -C "$WORK/speechd"
    start_helper /usr/bin/python3 "$ORCA_SESSION_DIR/spoken_lines.py" "$WORK/protocol.log" "$SPOKEN"
    # Orca started before the socket is there would start a speech-dispatcher of its own.
    wait_until "speech-dispatcher" 30 test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock"
}

# orca_runs: whether the session's Orca still runs; says so once when it has ended.
orca_runs() {
    kill -0 "$ORCA_PID" 2>/dev/null && return 0
    if [ -z "${ORCA_ENDED:-}" ]; then
        ORCA_ENDED=1
        echo "FAIL Orca ended during the test (as an \`orca --replace\` of its user elsewhere would end it)" >&2
        FAILURES=$((FAILURES + 1))
    fi
    return 1
}

# said [FROM [TO]]: Orca's messages from line FROM (1 unless given) on, up to line TO if
# given, joined into one line with blanks squeezed, so that a text may span two of them.
# Soft hyphens, which the page puts into its long words and speech leaves unsaid, are left
# out.
said() {
    if [ -n "${2:-}" ]; then
        sed -n "${1},${2}p" "$SPOKEN"
    else
        tail -n +"${1:-1}" "$SPOKEN"
    fi | tr -s '\n ' '  ' | LC_ALL=C sed 's/\xc2\xad//g'
}
# waits_for TEXT SECONDS [FROM]: until Orca has said TEXT, since line FROM.
waits_for() {
    local deadline=$((SECONDS + $2))
    until said "${3:-1}" | grep -qF -- "$1"; do
        if ((SECONDS >= deadline)) || ! orca_runs; then return 1; fi
        sleep 0.1
    done
}
# step KEYS...: presses KEYS (xdotool names; "type:TEXT" types TEXT) as the next step; what
# Orca says from then on is its answer.
step() {
    STEP_START=$(($(wc -l <"$SPOKEN") + 1))
    STEP_END=""
    local key
    for key in "$@"; do
        case $key in
            type:*) xdotool type --delay 80 -- "${key#type:}" ;;
            *) xdotool key --delay 150 "$key" ;;
        esac
    done
}
# finish_step [MARK COMMAND...]: ends Orca's answer to the step: runs COMMAND, which makes
# Orca say MARK after all it has to say to the step, and waits for MARK. The step's answer
# is what Orca said before it. Orca says what a program's events bring in the order the
# events came, but answers a key it handles itself at once: after keys that Orca answers
# itself (flat review), Orca's own key for the time will do, which says ANSWER_END here (the
# default); where the answer comes from the program's events, COMMAND must bring an event
# of the same program after them, such as a move of the focus. Orca's keys are best pressed
# where the control with the focus ignores them (a button): Qt hands a key to its control
# as well when the screen reader has not answered within 100 ms, as on a loaded machine.
finish_step() {
    local mark=$ANSWER_END from found
    if [ $# -gt 0 ]; then
        mark=$1
        shift
    else
        set -- xdotool key Insert+t
    fi
    from=$(($(wc -l <"$SPOKEN") + 1))
    if ! "$@" || ! waits_for "$mark" 30 "$from"; then
        echo "FAIL Orca did not say the end of its answer: $mark"
        FAILURES=$((FAILURES + 1))
        STEP_END=$((from - 1))
        return 0
    fi
    found=$(tail -n +"$from" "$SPOKEN" | grep -nF -m1 -- "$mark" | cut -d: -f1)
    STEP_END=$((from + found - 2))
}
# The step's answer so far, or all of it once finish_step has run.
answer() { said "$STEP_START" "$STEP_END"; }
# expect_spoken TEXT: Orca says TEXT in answer to the last step (waiting up to 30 s).
expect_spoken() {
    local deadline=$((SECONDS + 30))
    until answer | grep -qF -- "$1"; do
        if [ -n "$STEP_END" ] || ((SECONDS >= deadline)) || ! orca_runs; then
            echo "FAIL Orca did not say: $1"
            FAILURES=$((FAILURES + 1))
            return
        fi
        sleep 0.1
    done
    echo "ok   Orca says: $1"
    PASSES=$((PASSES + 1))
}
# The next checks count in the whole answer: finish_step first.
spoken_times() {
    answer | { grep -oF -- "$1" || true; } | wc -l
}
# expect_spoken_once TEXT: Orca says TEXT once, and only once, in answer to the step.
expect_spoken_once() {
    expect_same "Orca says once: $1" 1 "$(spoken_times "$1")"
}
# expect_unspoken TEXT WHY: Orca does not say TEXT in answer to the step.
expect_unspoken() {
    expect_same "Orca does not say: $1 ($2)" 0 "$(spoken_times "$1")"
}
# review_to TEXT: flat review, line by line down (KP_Page_Up), until Orca says TEXT, at most
# 20 lines. Each line's answer ends with Orca's key for the time (see finish_step).
review_to() {
    for _ in $(seq 20); do
        step KP_Page_Up
        finish_step
        ! answer | grep -qF -- "$1" || break
    done
    expect_spoken "$1"
}

# show_spoken: what Orca said (and, with ORVIK_ORCA_DEBUG, the end of its logs), once; also
# when the test ends early.
show_spoken() {
    [ -z "${SPOKEN_SHOWN:-}" ] && [ -n "${SPOKEN:-}" ] || return 0
    SPOKEN_SHOWN=1
    if [ -n "${ORVIK_ORCA_DEBUG:-}" ]; then
        cat "$WORK/orca.log" "$WORK"/*.log 2>/dev/null | tail -40
    fi
    echo "--- what Orca said:"
    cat "$SPOKEN"
    echo "---"
}
# Orca, asked to end, takes more than 10 s to do so; this one has nothing to keep.
on_session_end() {
    show_spoken
    [ -z "${ORCA_PID:-}" ] || kill -KILL "$ORCA_PID" 2>/dev/null || true
}

# end_screen_reader_test NAME: shows what Orca said, the tally, and exits 0 if every check
# passed.
end_screen_reader_test() {
    show_spoken
    orca_runs || true
    echo "$1: $PASSES passed, $FAILURES failed"
    exit $((FAILURES > 0))
}
