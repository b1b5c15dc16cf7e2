#!/usr/bin/env bash
# A batch beyond the room on its file system, or beyond a million folders,
# asks first with "はい" and "いいえ". Enter and Escape answer いいえ, and nothing is
# made; はい on a small tmpfs runs the batch, which ends at the full file
# system, and the report follows. To the window manager the question and the
# report are dialogs: it offers them neither minimise nor maximise.
source "$(dirname "$0")/lib.sh" "$1"

[ "$(id -u)" -eq 0 ] || { echo "SKIP: mounting a tmpfs needs root"; exit 0; }
small=$E2E_TMP/start/small
mkdir -p "$small"
mount -t tmpfs -o size=4m,nr_inodes=200,mode=0755 kazeruno-e2e "$small" ||
    fail "cannot mount a tmpfs"
trap 'umount -l "$small" 2>/dev/null; e2e_cleanup' EXIT
free=$(stat -f -c %d "$small")

e2e_start_xvfb
e2e_install_program

# Fails unless window ID is typed a dialog alone, its Motif hints name its
# functions without minimise (8) or maximise (16), and the window manager, if
# any, allows closing it but no maximise.
expect_dialog() {
    local actions flags functions
    [ "$(xprop -id "$1" _NET_WM_WINDOW_TYPE | sed 's/.*= //')" = _NET_WM_WINDOW_TYPE_DIALOG ] ||
        fail "box $1 is typed $(xprop -id "$1" _NET_WM_WINDOW_TYPE)"
    read -r flags functions _ < <(xprop -id "$1" _MOTIF_WM_HINTS | sed 's/.*= //; s/,/ /g')
    [ $((flags & 1)) -eq 1 ] && [ $((functions & (1 | 8 | 16))) -eq 0 ] ||
        fail "box $1 hints $(xprop -id "$1" _MOTIF_WM_HINTS)"
    [ -n "$E2E_WM" ] || return 0
    actions=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS)
    grep -q _NET_WM_ACTION_CLOSE <<<"$actions" || fail "box $1 allows: $actions"
    ! grep -q MAXIMIZE <<<"$actions" || fail "box $1 allows: $actions"
}

# Presses the create button and waits for the question.
ask() {
    xdotool mousemove --window "$main" 140 280 click 1
    e2e_wait_windows 確認 1
}

e2e_open_main "$small"
main=$E2E_MAIN
# 50 parents with 10 children each: 550 folders on a file system with room for fewer.
e2e_type_counts "$main" 50 10

for answer in Return Escape; do
    question=$(ask)
    expect_dialog "$question"
    e2e_expect_centred "$question"
    e2e_keys "$question" "$answer"
    e2e_wait_gone "$question"
    [ "$(e2e_count_folders "$small")" -eq 0 ] || fail "いいえ by $answer made folders"
    [ "$(xdotool getwindowname "$main")" = Kazeruno ] || fail "busy after いいえ"
done

# はい: one step back from the default, then Enter on it.
question=$(ask)
e2e_keys "$question" shift+Tab Return
e2e_wait_gone "$question"
report=$(e2e_wait_windows Kazeruno 2)
expect_dialog "$report"
made=$(find "$small" -mindepth 1 -type d | wc -l)
[ "$made" -eq "$free" ] || fail "$made folders made on a tmpfs with room for $free"
e2e_keys "$report" Return
e2e_wait_gone "$report"
kill -0 "$E2E_PID" || fail "the program ended"
kill "$E2E_PID"
e2e_wait_exit

# 2000 x 1000 on the disk: 2,002,000 folders, more than a million.
e2e_open_main "$E2E_TMP/start/big"
main=$E2E_MAIN
e2e_type_counts "$main" 2000 1000
question=$(ask)
e2e_keys "$question" Return
e2e_wait_gone "$question"
[ "$(e2e_count_folders "$E2E_TMP/start/big")" -eq 0 ] || fail "いいえ made folders"
echo PASS
