#!/usr/bin/env bash
# During a long batch, in which the program handles no event, the window's
# title already reads "ただいま作成中です。しばらくお待ちください" on the X server.
source "$(dirname "$0")/lib.sh" "$1"

e2e_start_xvfb
e2e_install_program
e2e_open_main "$E2E_TMP/start"
main=$E2E_MAIN

# 1000 parents with 20 children each: 21,000 folders, a good part of a second.
e2e_type_counts "$main" 1000 20
xdotool mousemove --window "$main" 140 280 click 1

busy=
for i in $(seq 400); do
    if [ "$(xdotool getwindowname "$main" 2>/dev/null)" = "ただいま作成中です。しばらくお待ちください" ]; then
        busy=yes
        break
    fi
    sleep 0.02
done
[ -n "$busy" ] || fail "the busy caption never showed"
created=$(e2e_count_folders "$E2E_TMP/start" 2)
[ "$created" -lt 21000 ] || fail "the caption showed only after the batch"
notice=$(e2e_wait_windows Kazeruno 2)
[ "$(xdotool getwindowname "$main")" = Kazeruno ] || fail "caption not restored"
[ "$(e2e_count_folders "$E2E_TMP/start" 2)" -eq 21000 ] ||
    fail "not every folder was created"
e2e_keys "$notice" Return
e2e_wait_gone "$notice"
echo PASS
