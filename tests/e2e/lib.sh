# Shared steps of the end-to-end tests: a private Xvfb, a private copy of the
# program (so that Pelutana.ini beside it is the test's own), and cleanup of
# every process the test started, on every exit path.
# Usage: source lib.sh PROGRAM; then e2e_start_xvfb, e2e_install_program, e2e_open_main FOLDER …
# With KAZERUNO_E2E_WM=openbox the display gets a window manager, openbox with
# Debian's configuration: windows are framed, placed and focused by it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/assert.sh"

E2E_WM=${KAZERUNO_E2E_WM:-}
case "$E2E_WM" in
    "" | openbox) ;;
    *) echo "unknown window manager: $E2E_WM" >&2; exit 2 ;;
esac

E2E_PROGRAM_SOURCE=$1
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/kazeruno-e2e.XXXXXX")
E2E_PIDS=()
E2E_XVFB_PID=
E2E_PROGRAM_ENV=()
# No session bus to find, and none to autolaunch: with dbus-x11 installed, a
# D-Bus client without one starts a bus daemon that forks away and outlives the
# test (and a program under strace -f is waited for until that daemon ends). A
# test that needs a bus starts one of its own (dbus-run-session).
export DBUS_SESSION_BUS_ADDRESS=disabled:
# The suite's patience (assert.sh) as a number of 0.05 s steps, for the waits
# that count their looks.
E2E_PATIENCE=$((TEST_PATIENCE * 20))

e2e_cleanup() {
    local pid
    [ -z "${E2E_WATCHDOG:-}" ] || kill "$E2E_WATCHDOG" 2>/dev/null || true
    # A program run under strace (e2e_hold_batch_at) is the child of the process
    # started, and strace itself ignores SIGTERM while its program runs; one held
    # mid-batch sees the signal once it goes on.
    for pid in "${E2E_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
        pkill -P "$pid" 2>/dev/null || true
        pkill -CONT -P "$pid" 2>/dev/null || true
    done
    for pid in "${E2E_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
    if [ -n "$E2E_XVFB_PID" ]; then
        kill "$E2E_XVFB_PID" 2>/dev/null || true
        wait "$E2E_XVFB_PID" 2>/dev/null || true
    fi
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT
trap 'exit 130' INT TERM

# ctest ends a test that outlives its TIMEOUT without a word of where it stood,
# and may leave its X server behind. Every wait here has its own patience, so
# only a hang gets that far: with KAZERUNO_E2E_TIMEOUT (the test's TIMEOUT) set,
# ten seconds before it the watchdog shows what the test is blocked in and ends
# it, so that its clean-up runs. It waits in a read on a FIFO nobody writes,
# which leaves no sleep behind when the clean-up ends it.
e2e_start_watchdog() {
    local budget=$((KAZERUNO_E2E_TIMEOUT - 10)) test_pid=$$ fifo=$E2E_TMP/watchdog
    mkfifo "$fifo"
    (
        trap - EXIT INT TERM
        watchdog=$BASHPID
        read -r -t "$budget" <>"$fifo" || true
        {
            echo "FAIL: the test hung; after $budget s it was running:"
            pstree -a -p "$test_pid" | grep -v -e "-bash,$watchdog " -e "pstree" || true
            assert_fail_hook || true
        } >&2
        kill -TERM "$test_pid" 2>/dev/null || true
        pkill -TERM -P "$test_pid" 2>/dev/null || true
    ) &
    E2E_WATCHDOG=$!
}

# What a failure shows after its message: the X server's state and log, and
# what the program wrote.
assert_fail_hook() {
    if [ -n "$E2E_XVFB_PID" ]; then
        kill -0 "$E2E_XVFB_PID" 2>/dev/null || echo "Xvfb ($DISPLAY) has ended"
        [ -s "$E2E_TMP/xvfb.log" ] && { echo "--- Xvfb:"; cat "$E2E_TMP/xvfb.log"; }
    fi
    if [ -s "$E2E_TMP/program.log" ]; then
        echo "--- the program's output:"
        cat "$E2E_TMP/program.log"
    fi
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
        for i in $(seq "$E2E_PATIENCE"); do
            [ -s "$displayfile" ] && break
            kill -0 "$E2E_XVFB_PID" 2>/dev/null || break
            sleep 0.05
        done
        if [ -s "$displayfile" ]; then
            export DISPLAY=:$display
            export QT_QPA_PLATFORM=xcb
            export XDG_RUNTIME_DIR=$E2E_TMP/runtime
            mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
            [ -z "$E2E_WM" ] || e2e_start_window_manager
            return 0
        fi
        kill "$E2E_XVFB_PID" 2>/dev/null || true
        wait "$E2E_XVFB_PID" 2>/dev/null || true
        E2E_XVFB_PID=
    done
    fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
}

# Starts openbox on the display and waits until it manages it. Its own
# configuration folder keeps the user's openbox settings out of the test.
e2e_start_window_manager() {
    local i
    XDG_CONFIG_HOME=$E2E_TMP/wm-config openbox --sm-disable >"$E2E_TMP/wm.log" 2>&1 &
    E2E_WM_PID=$!
    E2E_PIDS+=("$E2E_WM_PID")
    for i in $(seq "$E2E_PATIENCE"); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.05
    done
    fail "openbox did not start: $(cat "$E2E_TMP/wm.log")"
}

# Starts weston, the Wayland compositor, as a window on the test's Xvfb (its
# x11 backend: the headless backend has no seat, so no keyboard), logging the
# requests it receives to $E2E_WESTON_LOG. The program then sees the Wayland
# display and no platform choice; with --xwayland weston also runs an X server
# (XWayland), whose display the program sees too and E2E_XWAYLAND names.
# xdotool keeps driving the Xvfb, and through weston's window the program.
e2e_start_weston() {
    local socket=kazeruno-wayland i
    E2E_WESTON_LOG=$E2E_TMP/weston.log
    weston --backend=x11-backend.so --use-pixman --width=1024 --height=768 --socket="$socket" \
        --idle-time=0 --logger-scopes=log,proto "$@" >"$E2E_WESTON_LOG" 2>&1 &
    E2E_PIDS+=($!)
    for i in $(seq "$E2E_PATIENCE"); do
        [ -S "$XDG_RUNTIME_DIR/$socket" ] && E2E_WESTON=$(e2e_weston_window) && [ -n "$E2E_WESTON" ] && break
        sleep 0.05
    done
    [ -n "$E2E_WESTON" ] || fail "weston did not start: $(cat "$E2E_WESTON_LOG")"
    # The keyboard's X focus goes to weston's window now and stays there: each
    # move of it makes weston take its own keyboard focus away from the window
    # that has it, not always to give it back.
    xdotool windowfocus --sync "$E2E_WESTON"
    E2E_PROGRAM_ENV=(env -u QT_QPA_PLATFORM -u DISPLAY WAYLAND_DISPLAY="$socket")
    E2E_XWAYLAND=
    [ "${1:-}" = --xwayland ] || return 0
    for i in $(seq "$E2E_PATIENCE"); do
        E2E_XWAYLAND=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$E2E_WESTON_LOG")
        [ -n "$E2E_XWAYLAND" ] && break
        sleep 0.05
    done
    [ -n "$E2E_XWAYLAND" ] || fail "weston started no X server: $(cat "$E2E_WESTON_LOG")"
    E2E_PROGRAM_ENV+=(DISPLAY="$E2E_XWAYLAND")
}

# Prints the id of weston's window on the Xvfb.
e2e_weston_window() {
    xwininfo -root -children | awk '/"Weston Compositor/ {print $1; exit}'
}

# Sends KEYS as plain key events to weston's window, which has the X focus and
# hands them to the window that has its keyboard focus.
e2e_weston_keys() {
    xdotool key --delay 50 "$@"
}

# Waits until weston has logged a line matching PATTERN (a grep -E pattern).
e2e_wait_weston_log() {
    local i
    for i in $(seq "$E2E_PATIENCE"); do
        grep -qE "$1" "$E2E_WESTON_LOG" && return 0
        sleep 0.05
    done
    fail "weston never logged /$1/"
}

# Waits until weston has given a window the keyboard and not taken it back.
e2e_wait_weston_keyboard() {
    local i
    for i in $(seq "$E2E_PATIENCE"); do
        grep -oE 'wl_keyboard@[0-9]+\.(enter|leave)' "$E2E_WESTON_LOG" | tail -n1 | grep -q enter &&
            return 0
        sleep 0.05
    done
    fail "no window has weston's keyboard"
}

# Waits until the program's process has ended and fails unless it ended with
# exit status 0.
e2e_expect_clean_exit() {
    local i
    for i in $(seq "$E2E_PATIENCE"); do
        kill -0 "$E2E_PID" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$E2E_PID" 2>/dev/null && fail "the program did not end"
    wait "$E2E_PID" || fail "the program ended with status $?"
}

# Copies the program into $E2E_TMP/app once; its settings file is $E2E_INI.
e2e_install_program() {
    mkdir -p "$E2E_TMP/app"
    cp "$E2E_PROGRAM_SOURCE" "$E2E_TMP/app/kazeruno"
    E2E_INI=$E2E_TMP/app/Pelutana.ini
}

# Starts the program with FOLDER as its current directory and ARGS as its
# arguments; sets E2E_PID.
e2e_start_program() {
    (cd "$1" && exec "${E2E_PROGRAM_ENV[@]}" "$E2E_TMP/app/kazeruno" "${@:2}" \
        2>>"$E2E_TMP/program.log") &
    E2E_PID=$!
    E2E_PIDS+=("$E2E_PID")
}

# Makes FOLDER, starts the program in it and waits for its main window, whose
# id it leaves in E2E_MAIN; a window manager must have made it the active window.
e2e_open_main() {
    mkdir -p "$1"
    e2e_start_program "$1"
    E2E_MAIN=$(e2e_wait_windows Kazeruno 1)
    e2e_expect_active "$E2E_MAIN"
}

# Under a window manager, fails unless window ID becomes the active window.
e2e_expect_active() {
    local i
    [ -n "$E2E_WM" ] || return 0
    for i in $(seq "$E2E_PATIENCE"); do
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
        sleep 0.05
    done
    fail "window $1 is not active; $(xdotool getactivewindow 2>/dev/null) is"
}

# With KAZERUNO_SCREENSHOT_DIR set, saves window ID there as NAME.png, once
# two captures running show it alike: a drawing still under way is not saved.
e2e_screenshot() {
    [ -n "${KAZERUNO_SCREENSHOT_DIR:-}" ] || return 0
    mkdir -p "$KAZERUNO_SCREENSHOT_DIR"
    rm -f "$E2E_TMP/capture.ppm" "$E2E_TMP/capture.ppm.before"
    e2e_wait_until "window $1 drawn alike twice running" e2e_capture_again "$1"
    convert "$E2E_TMP/capture.ppm" "$KAZERUNO_SCREENSHOT_DIR/$2.png"
}

# Captures window ID into $E2E_TMP/capture.ppm; succeeds if the capture before
# showed the same.
e2e_capture_again() {
    local capture=$E2E_TMP/capture.ppm
    [ ! -f "$capture" ] || mv "$capture" "$capture.before"
    import -window "$1" "ppm:$capture"
    cmp -s "$capture" "$capture.before"
}

# Prints the ids of the visible windows whose title is exactly TITLE.
e2e_windows() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true
}

# Waits until COUNT visible windows are titled TITLE; prints the newest one,
# the one with the highest id (a program numbers its windows upwards; the order
# of xdotool's answer follows the stacking, which a window manager changes).
e2e_wait_windows() {
    local title=$1 count=$2 i ids
    for i in $(seq "$E2E_PATIENCE"); do
        ids=$(e2e_windows "$title")
        if [ "$(printf '%s' "$ids" | grep -c .)" -eq "$count" ]; then
            printf '%s\n' "$ids" | sort -n | tail -n1
            return 0
        fi
        sleep 0.05
    done
    fail "expected $count window(s) titled '$title', have: $(printf '%s' "$ids" | grep -c .)"
}

# Prints the id of a shown top-level window whose _NET_WM_WINDOW_TYPE is
# _NET_WM_WINDOW_TYPE_TYPE (TOOLTIP, POPUP_MENU…); returns 1 if none is.
e2e_shown_window_of_type() {
    local id
    for id in $(xdotool search --maxdepth 1 --onlyvisible --name '' 2>/dev/null); do
        if xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -qw "_NET_WM_WINDOW_TYPE_$1"; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# In window ID, opens the menu whose access key is KEY (t: テンプレート(&T)) by
# keyboard and then sends KEYS to it. Alt is held until the menu is shown: a
# menu opened by a short press may close again at once on a loaded machine.
e2e_menu_keys() {
    local id=$1 key=$2
    shift 2
    xdotool windowfocus --sync "$id"
    xdotool keydown alt key "$key"
    e2e_wait_until "the menu opened by Alt+$key" e2e_menu_shown
    xdotool keyup alt
    xdotool key --delay 50 "$@"
}

# Succeeds while a menu pops up on the screen.
e2e_menu_shown() {
    e2e_shown_window_of_type POPUP_MENU >/dev/null
}

# Waits until COMMAND succeeds, with the suite's patience; fails saying WHAT
# was never seen otherwise.
e2e_wait_until() {
    local what=$1
    shift
    poll "$@" || fail "never seen: $what"
}

# Whether the window manager keeps COUNT desktops.
e2e_desktops_are() {
    [ "$(xprop -root _NET_NUMBER_OF_DESKTOPS 2>/dev/null | sed 's/.*= //')" = "$1" ]
}

# Under a window manager, returns once it has handled all input sent before:
# it is asked to change the number of desktops, a request it reads after that
# input, and back, which it reads after what the input set off (a focus
# change); each change is seen on the root window. At once without one.
e2e_wm_settled() {
    local count n
    [ -n "$E2E_WM" ] || return 0
    count=$(xprop -root _NET_NUMBER_OF_DESKTOPS | sed 's/.*= //')
    for n in $((count + 1)) "$count"; do
        xdotool set_num_desktops "$n"
        e2e_wait_until "the window manager keeping $n desktops" e2e_desktops_are "$n"
    done
}

# Waits until window ID is no longer visible (a box just answered, say).
e2e_wait_gone() {
    local i
    for i in $(seq "$E2E_PATIENCE"); do
        xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.05
    done
    fail "window $1 stayed open"
}

# Waits until the program's process has ended; fails once the patience runs out.
e2e_wait_exit() {
    local i
    for i in $(seq "$E2E_PATIENCE"); do
        kill -0 "$E2E_PID" 2>/dev/null || { wait "$E2E_PID" || true; return 0; }
        sleep 0.05
    done
    fail "the program did not end"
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

# Number of folders in FOLDER down to DEPTH levels (1, directly in it, by
# default; "all" for every level).
e2e_count_folders() {
    local depth=()
    [ "${2:-1}" = all ] || depth=(-maxdepth "${2:-1}")
    find "$1" -mindepth 1 "${depth[@]}" -type d | wc -l
}

# Prints "X Y WIDTH HEIGHT" of window ID's outer frame (the window itself where
# no window manager frames it).
e2e_frame_geometry() {
    local x y w h left=0 right=0 top=0 bottom=0 extents
    read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF}
        /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$NF} /Height:/ {h=$NF}
        END {print x, y, w, h}')
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')
    [ -z "$extents" ] || read -r left right top bottom <<<"$extents"
    echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

# Fails unless window ID's outer frame has its top-left corner at X, Y.
e2e_expect_frame_at() {
    local x y w h
    read -r x y w h < <(e2e_frame_geometry "$1")
    [ "$x $y" = "$2 $3" ] || fail "window $1: outer top-left at ($x, $y), not ($2, $3)"
}

# Fails unless the centre of window ID's outer frame lies within 2 px of the screen's.
e2e_expect_centred() {
    local x y w h sw sh dx dy
    read -r x y w h < <(e2e_frame_geometry "$1")
    read -r sw sh < <(xwininfo -root | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w, h}')
    # In half pixels, so that odd sizes need no rounding.
    dx=$((2 * x + w - sw)) dy=$((2 * y + h - sh))
    [ "${dx#-}" -le 4 ] && [ "${dy#-}" -le 4 ] ||
        fail "window $1: frame ${w}x$h at ($x, $y) is not centred on the ${sw}x$sh screen"
}

# Prints the window in which the window manager draws window ID's title: the
# largest shown child of its frame's title bar (openbox: the frame child with
# the most children).
e2e_title_label() {
    local frame bar id area best=0 label=
    frame=$(xwininfo -children -id "$1" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    bar=$(for id in $(xwininfo -children -id "$frame" | awk '/^ +0x/ {print $1}'); do
        echo "$(xwininfo -children -id "$id" | grep -c '^ *0x') $id"
    done | sort -n | tail -n1 | cut -d' ' -f2)
    for id in $(xwininfo -children -id "$bar" | awk '/^ +0x/ {print $1}'); do
        area=$(xwininfo -id "$id" | awk '/Map State: IsViewable/ {v=1} /Width:/ {w=$NF}
            /Height:/ {h=$NF} END {print v ? w * h : 0}')
        [ "$area" -gt "$best" ] && best=$area label=$id
    done
    echo "$label"
}

# Prints the width in pixels of the title text shown on window ID's title bar,
# the window being active (light text on the dark active title bar).
e2e_title_text_width() {
    import -window "$(e2e_title_label "$1")" "$E2E_TMP/title.png"
    convert "$E2E_TMP/title.png" -colorspace gray -threshold 85% -format '%@' info: | cut -dx -f1
}

# Prints the width of TEXT on an active title bar, drawn as title of window
# ID, whose title is then restored. Nothing without a window manager. The
# window manager draws a title as it handles the change of the window's name,
# so the title is drawn once it has handled what came after.
e2e_title_text_reference() {
    local id=$1 text=$2 title width
    [ -n "$E2E_WM" ] || return 0
    xdotool windowactivate --sync "$id"
    title=$(xdotool getwindowname "$id")
    xprop -id "$id" -f _NET_WM_NAME 8u -set _NET_WM_NAME "$text"
    e2e_wm_settled
    width=$(e2e_title_text_width "$id")
    xprop -id "$id" -f _NET_WM_NAME 8u -set _NET_WM_NAME "$title"
    e2e_wm_settled
    echo "$width"
}

# Prints the width of the title that the window manager shows on window ID,
# once it is active; nothing without a window manager.
e2e_shown_title_width() {
    [ -n "$E2E_WM" ] || return 0
    e2e_expect_active "$1"
    e2e_title_text_width "$1"
}

# Fails unless window ID's title, shown SHOWN px wide, is as wide as REFERENCE
# (from e2e_title_text_reference): the window manager did not cut it.
e2e_expect_title_whole() {
    [ -n "$E2E_WM" ] || return 0
    [ "$2" -ge "$3" ] || fail "window $1 shows its title $2 px wide, cut from $3 px"
}

# Fails unless the message box ID is centred on the screen and shows its title
# as wide as REFERENCE.
e2e_expect_box_shown_whole() {
    e2e_expect_centred "$1"
    e2e_expect_title_whole "$1" "$(e2e_shown_title_width "$1")" "$2"
}

# For programs that others start (a launcher, a file manager): puts on the
# front of PATH a "kazeruno" that appends its process id to $E2E_STARTED and
# becomes the test's copy of the program.
e2e_install_launched_program() {
    e2e_install_program
    E2E_STARTED=$E2E_TMP/started
    mkdir -p "$E2E_TMP/bin"
    cat >"$E2E_TMP/bin/kazeruno" <<EOS
#!/bin/sh
echo \$\$ >>'$E2E_STARTED'
exec '$E2E_TMP/app/kazeruno' "\$@"
EOS
    chmod +x "$E2E_TMP/bin/kazeruno"
    export PATH=$E2E_TMP/bin:$PATH
}

# Waits for the one program that something else launched (see
# e2e_install_launched_program) and its main window; fails unless its current
# directory is FOLDER and a batch made by keyboard lands there; then ends it.
# WHAT names the launcher in messages.
e2e_expect_launched_in() {
    local folder=$1 what=$2 i
    for i in $(seq "$E2E_PATIENCE"); do
        [ -s "$E2E_STARTED" ] && break
        sleep 0.05
    done
    [ "$(grep -c . "$E2E_STARTED" 2>/dev/null)" = 1 ] ||
        fail "$what: started the program $(grep -c . "$E2E_STARTED" 2>/dev/null || echo 0) times"
    E2E_PID=$(cat "$E2E_STARTED")
    E2E_PIDS+=("$E2E_PID")
    rm "$E2E_STARTED"
    e2e_expect_batch_lands_in "$(e2e_wait_windows Kazeruno 1)" "$folder" "$what"
}

# Starts the program in START with ARGS and waits for its main window; fails
# unless the process's current directory is FOLDER and a batch made by
# keyboard lands there; then ends the program.
e2e_expect_opened_in() {
    local start=$1 folder=$2 main
    shift 2
    e2e_start_program "$start" "$@"
    main=$(e2e_wait_windows Kazeruno 1)
    e2e_expect_active "$main"
    e2e_expect_batch_lands_in "$main" "$folder" "kazeruno $*"
}

# Given the program's main window MAIN: fails unless the program's current
# directory is FOLDER and a batch of one made by keyboard (Tab to "作成する",
# Return) lands there; then ends the program. WHAT names the case in messages.
e2e_expect_batch_lands_in() {
    local main=$1 folder=$2 what=$3
    [ "$(readlink "/proc/$E2E_PID/cwd")" = "$folder" ] ||
        fail "$what: current directory $(readlink "/proc/$E2E_PID/cwd"), not $folder"
    e2e_keys "$main" Tab Tab Tab Return
    e2e_wait_windows Kazeruno 2 >/dev/null  # the notice "完了"
    [ -d "$folder/1" ] || fail "$what: the batch did not land in $folder"
    rmdir "$folder/1"
    e2e_end_program
}

# Puts first on the PATH an xdg-open, the desktop's opener of addresses, that
# appends each address it is asked to open to $E2E_TMP/opened.
e2e_install_opener() {
    mkdir -p "$E2E_TMP/bin"
    cat >"$E2E_TMP/bin/xdg-open" <<OPENER
#!/bin/sh
printf '%s\n' "\$*" >>"$E2E_TMP/opened"
OPENER
    chmod +x "$E2E_TMP/bin/xdg-open"
    export PATH=$E2E_TMP/bin:$PATH
}

# Makes the next program started hold still once it has made its Nth folder:
# strace sends it SIGSTOP as that mkdirat returns. A test then looks at the
# screen during a batch without racing the batch's end, however fast or slow
# the machine; e2e_wait_held finds it stopped and e2e_release lets it go on.
e2e_hold_batch_at() {
    E2E_PROGRAM_ENV+=(strace -f -o "$E2E_TMP/strace.log" -e trace=mkdirat,mkdir
        -e "inject=mkdirat,mkdir:signal=SIGSTOP:when=$1")
}

# Waits until the program started under e2e_hold_batch_at has stopped; sets
# E2E_HELD_PID to its process id. strace logs the stop once the program is
# held for good (a SIGCONT sent before that would be lost).
e2e_wait_held() {
    local i
    for i in $(seq "$E2E_PATIENCE"); do
        E2E_HELD_PID=$(sed -n 's/^\([0-9]*\) *--- stopped by SIGSTOP ---$/\1/p' "$E2E_TMP/strace.log" 2>/dev/null | head -n 1)
        [ -n "$E2E_HELD_PID" ] && return 0
        kill -0 "$E2E_PID" 2>/dev/null || fail "the program ended before its batch was held"
        sleep 0.05
    done
    fail "the batch was never held (is the program making folders?)"
}

# Lets the program held by e2e_wait_held go on with its batch.
e2e_release() {
    kill -CONT "$E2E_HELD_PID"
}

# Ends the program ($E2E_PID) by SIGTERM once a test is done with it, and
# waits until it has gone (a zombie counts: its launcher reaps it).
e2e_end_program() {
    local i state
    kill "$E2E_PID" 2>/dev/null || true
    for i in $(seq "$E2E_PATIENCE"); do
        state=$(awk '{print $3}' "/proc/$E2E_PID/stat" 2>/dev/null || true)
        if [ -z "$state" ] || [ "$state" = Z ]; then
            wait "$E2E_PID" 2>/dev/null || true
            return 0
        fi
        sleep 0.05
    done
    fail "the program did not end"
}

# In a main window just opened (the focus in its first field), types PARENTS
# into Edit2, turns on kocheck and types CHILDREN into Edit6, all by keyboard.
# Tab selects a field's whole text, so typing replaces it. From Edit2 the tab
# order runs Button1, drive box, list, CheckBox1, kocheck, then round to Edit1,
# Edit3, Edit2 and into the child panel: edit4, Edit5, Edit6.
e2e_type_counts() {
    local main=$1 parents=$2 children=$3
    e2e_keys "$main" Tab Tab
    e2e_type "$main" "$parents"
    e2e_keys "$main" Tab Tab Tab Tab Tab space
    e2e_keys "$main" Tab Tab Tab Tab Tab Tab
    e2e_type "$main" "$children"
}

[ -z "${KAZERUNO_E2E_TIMEOUT:-}" ] || e2e_start_watchdog
