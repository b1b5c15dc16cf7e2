#!/usr/bin/env bash
# A screen-reader user makes a batch by keyboard with Orca, Debian's screen
# reader, in Japanese: entering the folder picker and the child panel speaks
# the group's name, the drive box speaks its name, the folder list a folder
# with its level and the open folder, "where am I" the focused row; the count
# warning and the notice speak their kind and whole text; the busy captions
# are heard while the batch holds the window's thread; the focus comes back,
# heard, when a box closes; the about window opens on OK, and its link is
# reached by Tab, heard as a link with its address and opened by Return; with
# the option to quit after creating, the notice is heard as the program ends.
# What Orca says is read from its log.
# Orca runs in a session bus of the test's own, with the accessibility bus,
# speech-dispatcher speaking through libao's null driver (no sound device).
source "$(dirname "$0")/lib.sh" "$1"

command -v orca >/dev/null || fail "orca is not installed (scripts/deps.sh test)"

export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
export HOME=$E2E_TMP/home XDG_CONFIG_HOME=$E2E_TMP/home/.config
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$E2E_TMP/orca"
printf 'AudioOutputMethod "libao"\nDisableAutoSpawn\n' >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
printf 'default_driver=null\n' >"$HOME/.libao"
ORCA_LOG=$E2E_TMP/orca.log

# Starts a session bus, the accessibility bus and speech-dispatcher, each a
# child of the test, so that lib.sh's clean-up ends them on every way out.
start_accessibility() {
    local i
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$E2E_TMP/bus" &
    E2E_PIDS+=($!)
    for i in $(seq "$E2E_PATIENCE"); do
        [ -s "$E2E_TMP/bus" ] && break
        sleep 0.05
    done
    [ -s "$E2E_TMP/bus" ] || fail "the session bus did not start"
    export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$E2E_TMP/bus")
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    E2E_PIDS+=($!)
    speech-dispatcher --run-single --timeout 0 --pid-file "$E2E_TMP/speechd.pid" \
        >"$E2E_TMP/speechd.log" 2>&1 &
    E2E_PIDS+=($!)
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
}

# Starts Orca and waits until it listens for the desktop's events. Orca runs
# once per user, and would have to stop the user's own screen reader to start.
start_orca() {
    if pgrep -u "$(id -u)" -x orca >/dev/null; then
        echo "SKIP: another Orca runs for this user"
        exit 0
    fi
    # Orca writes its debug file through a buffer, which a terminal's line
    # flushes: its log comes from a pseudo-terminal, line by line.
    script -qfec "exec orca -u '$E2E_TMP/orca' --debug-file=/dev/stdout" "$ORCA_LOG" \
        </dev/null >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    wait_spoken 'SPEECH OUTPUT' "Orca's greeting"
}

# Waits until Orca's log holds a spoken line matching PATTERN (grep -E) after
# line FROM (0 by default); WHAT names it in the failure.
wait_spoken() {
    local pattern=$1 what=$2 from=${3:-0} i
    for i in $(seq "$E2E_PATIENCE"); do
        tail -n +"$((from + 1))" "$ORCA_LOG" 2>/dev/null | grep 'SPEECH OUTPUT' | grep -qE "$pattern" &&
            return 0
        sleep 0.05
    done
    fail "Orca never said $what (/$pattern/); it said:
$(grep 'SPEECH OUTPUT' "$ORCA_LOG" | tail -n 40)"
}

# The number of lines in Orca's log so far: what follows is the next step's.
mark() {
    wc -l <"$ORCA_LOG"
}

# Sends KEYS (words for xdotool, in one argument) to the main window and waits
# until Orca says PATTERN; WHAT names it. Further checks of the same step read
# Orca's log from the same line, $from.
hear_after() {
    from=$(mark)
    # shellcheck disable=SC2086
    e2e_keys "$main" $1
    wait_spoken "$2" "$3" "$from"
}

# A failure shows what Orca said last, after the X server's and the program's logs.
eval "lib_$(declare -f assert_fail_hook)"
assert_fail_hook() {
    lib_assert_fail_hook
    echo "--- Orca said, last:"
    grep 'SPEECH OUTPUT' "$ORCA_LOG" | tail -n 40
}

[ -n "$E2E_WM" ] || fail "Orca needs a window manager (KAZERUNO_E2E_WM=openbox)"
e2e_start_xvfb
e2e_install_program
e2e_install_opener
start_accessibility
start_orca
mkdir -p "$E2E_TMP/start/Photos"
e2e_open_main "$E2E_TMP/start"
main=$E2E_MAIN
wait_spoken '先頭文字列' "the first field"

# From Edit1 past Edit3, Edit2 and 作成する into the picker: the group, then the drive box.
hear_after "Tab Tab Tab" '作成する' "the create button"
hear_after "Tab" 'フォルダ作成先を選択' "the picker's name"
wait_spoken 'ドライブ' "the drive box's name" "$from"
# The list, a folder in it with its level, and the folder once opened.
hear_after "Tab" 'フォルダ作成先を選択' "the folder list"
hear_after "Down" 'Photos' "a folder of the list"
wait_spoken '階層 5' "the folder's level" "$from"
hear_after "Return" '開いているフォルダ、階層 5' "the folder opened"
# "Where am I" names the control with the focus.
hear_after "KP_Enter" 'Photos' "where the focus is"

# CheckBox1, then kocheck, checked; round past Edit1, Edit3 and Edit2 into the child panel.
e2e_keys "$main" Tab Tab space
hear_after "Tab Tab Tab Tab" '子フォルダの作成条件' "the child panel's name"
# A child count of 0 is refused: the warning is read with its kind and whole text.
e2e_keys "$main" Tab Tab
e2e_type "$main" 0
hear_after "Tab Return" '子フォルダの作成数は1～9999までに設定してください。' "the count warning"
wait_spoken '警告' "the warning's kind" "$from"
box=$(e2e_wait_windows 警告 1)
e2e_keys "$box" Return
e2e_wait_gone "$box"

# The focus is back on 作成する: round past the picker and the options to Edit2.
e2e_keys "$main" Tab Tab Tab Tab Tab Tab Tab
e2e_type "$main" 100
# Orca runs behind the keys and skips a focus that a later one follows: it is
# to be in the child panel, not still on 作成する, when the focus comes back there.
hear_after "Tab Tab Tab" '子フォルダの作成条件' "the child count"
e2e_type "$main" 1000
hear_after "Tab" '作成する プッシュボタン' "the create button before the batch"
# 100,100 folders, each held back 2 ms by strace while it stays attached: the
# batch holds the window's thread for minutes, and only that thread.
strace -f -qq -p "$E2E_PID" -o "$E2E_TMP/strace.log" -e trace=mkdirat \
    -e inject=mkdirat:delay_enter=2000 &
tracer=$!
E2E_PIDS+=($tracer)
e2e_wait_until "strace attached to the program" \
    grep -q "^TracerPid:[[:space:]]*$tracer\$" "/proc/$E2E_PID/status"
from=$(mark)
e2e_keys "$main" Return
# The busy captions are heard while the batch runs.
wait_spoken 'ただいま作成中です。しばらくお待ちください' "the busy caption" "$from"
[ "$(e2e_count_folders "$E2E_TMP/start" 2)" -lt 100100 ] || fail "the batch was over before Orca spoke"
# strace lets go of the program, which ends its batch at full speed.
kill "$tracer"
wait "$tracer" || true
wait_spoken '完了' "the notice" "$from"
wait_spoken 'Kazeruno、情報' "the notice's kind" "$from"
notice=$(e2e_wait_windows Kazeruno 2)
from=$(mark)
e2e_keys "$notice" Return
e2e_wait_gone "$notice"
# The focus is back where it was, and heard.
wait_spoken '作成する プッシュボタン' "the create button after the notice" "$from"

# The about window, opened by a click on "バージョン情報" on the menu bar: its
# link is reached by Tab, heard as a link with its address, and Return opens it.
from=$(mark)
xdotool mousemove --window "$main" 150 10 click 1
about=$(e2e_wait_windows バージョン情報 1)
wait_spoken 'OK プッシュボタン' "the about window's button" "$from"
from=$(mark)
e2e_keys "$about" Tab
wait_spoken 'https://kazeruno.example.org/' "the link's address" "$from"
wait_spoken 'リンク' "the link's role" "$from"
e2e_keys "$about" Return
e2e_wait_until "the opener asked for the link" test -s "$E2E_TMP/opened"
[ "$(cat "$E2E_TMP/opened")" = "https://kazeruno.example.org/" ] ||
    fail "the opener was asked: '$(cat "$E2E_TMP/opened")'"
# Back to OK, which closes it; the focus is back on 作成する, and heard.
from=$(mark)
e2e_keys "$about" Tab Return
e2e_wait_gone "$about"
wait_spoken '作成する プッシュボタン' "the create button after the about window" "$from"

# With 作成したらすぐにソフトを終了する checked, a completed batch ends the program.
hear_after "Tab Tab Tab" '作成したらすぐにソフトを終了する' "the option"
e2e_keys "$main" space shift+Tab shift+Tab shift+Tab
from=$(mark)
e2e_keys "$main" Return
e2e_wait_exit
wait_spoken '完了' "the notice as the program ends" "$from"
echo PASS
