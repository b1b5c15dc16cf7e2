#!/usr/bin/env bash
# A screen-reader user makes a batch by keyboard with Orca, Debian's screen
# reader, in Japanese: entering the folder picker and the child panel speaks
# the group's name, the drive box speaks its name, the folder list a folder
# with its level and the open folder, "where am I" the focused row; the count
# warning and the notice speak their kind and whole text; the busy captions
# are on the accessibility bus while the batch holds the program; the focus
# comes back, heard, when a box closes; the about window opens on OK, and its
# link is reached by Tab, heard as a link with its address and opened by
# Return. What Orca says is read from its log.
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

# Starts Orca and waits until it listens for the desktop's events.
start_orca() {
    # Orca writes its debug file through a buffer, which a terminal's line
    # flushes: its log comes from a pseudo-terminal, line by line.
    script -qfec "exec orca --replace -u '$E2E_TMP/orca' --debug-file=/dev/stdout" "$ORCA_LOG" \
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
# Held after 500 of its 1,100 folders (100 parents with 10 children each).
e2e_hold_batch_at 500
e2e_open_main "$E2E_TMP/start"
main=$E2E_MAIN
wait_spoken '先頭文字列' "the first field"

# From Edit1 past Edit3, Edit2 and 作成する into the picker: the group, then the drive box.
from=$(mark)
e2e_keys "$main" Tab Tab Tab
wait_spoken '作成する' "the create button" "$from"
from=$(mark)
e2e_keys "$main" Tab
wait_spoken 'フォルダ作成先を選択' "the picker's name" "$from"
wait_spoken 'ドライブ' "the drive box's name" "$from"
# The list, a folder in it with its level, and the folder once opened.
from=$(mark)
e2e_keys "$main" Tab
wait_spoken 'フォルダ作成先を選択' "the folder list" "$from"
from=$(mark)
e2e_keys "$main" Down
wait_spoken 'Photos' "a folder of the list" "$from"
wait_spoken '階層 5' "the folder's level" "$from"
from=$(mark)
e2e_keys "$main" Return
wait_spoken '開いているフォルダ、階層 5' "the folder opened" "$from"
# "Where am I" names the control with the focus.
from=$(mark)
e2e_keys "$main" KP_Enter
wait_spoken 'Photos' "where the focus is" "$from"

# CheckBox1, then kocheck, checked; round past Edit1, Edit3 and Edit2 into the child panel.
e2e_keys "$main" Tab Tab space
from=$(mark)
e2e_keys "$main" Tab Tab Tab Tab
wait_spoken '子フォルダの作成条件' "the child panel's name" "$from"
# A child count of 0 is refused: the warning is read with its kind and whole text.
e2e_keys "$main" Tab Tab
e2e_type "$main" 0
from=$(mark)
e2e_keys "$main" Tab Return
wait_spoken '子フォルダの作成数は1～9999までに設定してください。' "the count warning" "$from"
wait_spoken '警告' "the warning's kind" "$from"
box=$(e2e_wait_windows 警告 1)
e2e_keys "$box" Return
e2e_wait_gone "$box"

# 100 parents with 10 children. The busy captions are on the accessibility bus
# while the batch holds the program; Orca asks the program about every event
# before it speaks, and hears the notice once the batch is over.
a11y_bus=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress | tr -d ' ')
dbus-monitor --address "$a11y_bus" \
    "type='signal',interface='org.a11y.atspi.Event.Object',member='PropertyChange'" \
    >"$E2E_TMP/a11y-bus.log" 2>&1 &
E2E_PIDS+=($!)
# Its first line: connected.
e2e_wait_until "dbus-monitor on the accessibility bus" test -s "$E2E_TMP/a11y-bus.log"
# The focus is back on 作成する: round past the picker and the options to Edit2.
e2e_keys "$main" Tab Tab Tab Tab Tab Tab Tab
e2e_type "$main" 100
e2e_keys "$main" Tab Tab Tab
e2e_type "$main" 10
# Orca runs behind the keys; once it has caught up with 作成する it asks the
# held program nothing left over from before the batch.
from=$(mark)
e2e_keys "$main" Tab
wait_spoken '作成する プッシュボタン' "the create button before the batch" "$from"
from=$(mark)
e2e_keys "$main" Return
e2e_wait_held
# Qt's bridge names the object whose name changed, not the name: the busy
# captions' changes are on the bus, and the batch still holds.
grep -q 'string "accessible-name"' "$E2E_TMP/a11y-bus.log" ||
    fail "the busy caption was not on the accessibility bus during the batch"
[ "$(e2e_count_folders "$E2E_TMP/start" 2)" -lt 1100 ] || fail "the batch was over when held"
e2e_release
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

echo PASS
