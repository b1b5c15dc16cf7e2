# Shared steps of the end-to-end tests: a private Xvfb, a private copy of the
# program (so that Pelutana.ini beside it is the test's own), and cleanup of
# every process the test started, on every exit path.
# Usage: source lib.sh PROGRAM; then e2e_start_xvfb, e2e_install_program, e2e_open_main FOLDER …
set -euo pipefail

E2E_PROGRAM_SOURCE=$1
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/kazeruno-e2e.XXXXXX")
E2E_PIDS=()
E2E_XVFB_PID=

e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${E2E_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
    if [ -n "$E2E_XVFB_PID" ]; then
        kill "$E2E_XVFB_PID" 2>/dev/null || true
        wait "$E2E_XVFB_PID" 2>/dev/null || true
    fi
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT
trap 'exit 130' INT TERM

e2e_fail() {
    echo "FAIL: $*" >&2
    if [ -n "$E2E_XVFB_PID" ]; then
        kill -0 "$E2E_XVFB_PID" 2>/dev/null || echo "Xvfb ($DISPLAY) has ended" >&2
        [ -s "$E2E_TMP/xvfb.log" ] && { echo "--- Xvfb:" >&2; cat "$E2E_TMP/xvfb.log" >&2; }
    fi
    if [ -s "$E2E_TMP/program.log" ]; then
        echo "--- the program's output:" >&2
        cat "$E2E_TMP/program.log" >&2
    fi
    exit 1
}

# Starts Xvfb and exports DISPLAY. -noreset: by default the server resets when
# its last client leaves, and a program connecting during that reset (as the
# first xdotool search ends) is refused. The display number is drawn at random
# rather than the lowest free one, so that parallel tests never meet on a
# number that a server shutting down still holds.
e2e_start_xvfb() {
    local displayfile=$E2E_TMP/display attempt i display
    for attempt in $(seq 20); do
        display=$((200 + RANDOM % 30000))
        : >"$displayfile"
        Xvfb ":$display" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
            3>"$displayfile" 2>"$E2E_TMP/xvfb.log" &
        E2E_XVFB_PID=$!
        for i in $(seq 200); do
            [ -s "$displayfile" ] && break
            kill -0 "$E2E_XVFB_PID" 2>/dev/null || break
            sleep 0.05
        done
        if [ -s "$displayfile" ]; then
            export DISPLAY=:$display
            export QT_QPA_PLATFORM=xcb
            export XDG_RUNTIME_DIR=$E2E_TMP/runtime
            mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
            return 0
        fi
        kill "$E2E_XVFB_PID" 2>/dev/null || true
        wait "$E2E_XVFB_PID" 2>/dev/null || true
        E2E_XVFB_PID=
    done
    e2e_fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
}

# Copies the program into $E2E_TMP/app once; its settings file is $E2E_INI.
e2e_install_program() {
    mkdir -p "$E2E_TMP/app"
    cp "$E2E_PROGRAM_SOURCE" "$E2E_TMP/app/kazeruno"
    E2E_INI=$E2E_TMP/app/Pelutana.ini
}

# Starts the program with FOLDER as its current directory; sets E2E_PID.
e2e_start_program() {
    (cd "$1" && exec "$E2E_TMP/app/kazeruno" 2>>"$E2E_TMP/program.log") &
    E2E_PID=$!
    E2E_PIDS+=("$E2E_PID")
}

# Makes FOLDER, starts the program in it and waits for its main window, whose
# id it leaves in E2E_MAIN.
e2e_open_main() {
    mkdir -p "$1"
    e2e_start_program "$1"
    E2E_MAIN=$(e2e_wait_windows Kazeruno 1)
}

# With KAZERUNO_SCREENSHOT_DIR set, saves window ID there as NAME.png.
e2e_screenshot() {
    [ -n "${KAZERUNO_SCREENSHOT_DIR:-}" ] || return 0
    mkdir -p "$KAZERUNO_SCREENSHOT_DIR"
    sleep 0.5
    import -window "$1" "$KAZERUNO_SCREENSHOT_DIR/$2.png"
}

# Prints the ids of the visible windows whose title is exactly TITLE.
e2e_windows() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true
}

# Waits until COUNT visible windows are titled TITLE; prints the newest one.
e2e_wait_windows() {
    local title=$1 count=$2 i ids
    for i in $(seq 200); do
        ids=$(e2e_windows "$title")
        if [ "$(printf '%s' "$ids" | grep -c .)" -eq "$count" ]; then
            printf '%s\n' "$ids" | tail -n1
            return 0
        fi
        sleep 0.05
    done
    e2e_fail "expected $count window(s) titled '$title', have: $(printf '%s' "$ids" | grep -c .)"
}

# Waits until window ID is no longer visible (a box just answered, say).
e2e_wait_gone() {
    local i
    for i in $(seq 200); do
        xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.05
    done
    e2e_fail "window $1 stayed open"
}

# Waits until the program's process has ended; fails after about ten seconds.
e2e_wait_exit() {
    local i
    for i in $(seq 200); do
        kill -0 "$E2E_PID" 2>/dev/null || { wait "$E2E_PID" || true; return 0; }
        sleep 0.05
    done
    e2e_fail "the program did not end"
}

# Focuses window ID and sends KEYS as plain key events.
e2e_keys() {
    local id=$1
    shift
    xdotool windowfocus --sync "$id"
    xdotool key --delay 50 "$@"
}

# Focuses window ID and types TEXT.
e2e_type() {
    xdotool windowfocus --sync "$1"
    xdotool type --delay 50 "$2"
}

# Number of folders directly in FOLDER.
e2e_count_folders() {
    find "$1" -mindepth 1 -maxdepth 1 -type d | wc -l
}
