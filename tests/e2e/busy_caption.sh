#!/usr/bin/env bash
# During a batch, in which the program handles no event, the window's title
# already reads "ただいま作成中です。しばらくお待ちください" on the X server.
source "$(dirname "$0")/lib.sh" "$1"

e2e_start_xvfb
e2e_install_program
# Held after 5,000 of its 21,000 folders (1000 parents with 20 children each).
e2e_hold_batch_at 5000
e2e_open_main "$E2E_TMP/start"
main=$E2E_MAIN

e2e_type_counts "$main" 1000 20
xdotool mousemove --window "$main" 140 280 click 1

e2e_wait_held
[ "$(xdotool getwindowname "$main")" = "ただいま作成中です。しばらくお待ちください" ] ||
    fail "the busy caption was not on the X server during the batch"
created=$(e2e_count_folders "$E2E_TMP/start" 2)
[ "$created" -lt 21000 ] || fail "the batch was over when it was held"
e2e_release
notice=$(e2e_wait_windows Kazeruno 2)
[ "$(xdotool getwindowname "$main")" = Kazeruno ] || fail "caption not restored"
[ "$(e2e_count_folders "$E2E_TMP/start" 2)" -eq 21000 ] ||
    fail "not every folder was created"
e2e_keys "$notice" Return
e2e_wait_gone "$notice"
echo PASS
