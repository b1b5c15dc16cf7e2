#!/usr/bin/env bash
# The keypad's Enter, all by keyboard: it presses "作成する", closes "完了" and
# the about window, and opens folders in the folder list. Along the way, the
# list is rebuilt only when its folder changes: reopening the open folder does
# not show the folder a batch has just made there, opening it from its parent
# does.
source "$(dirname "$0")/lib.sh" "$1"

e2e_start_xvfb
e2e_install_program
pick=$E2E_TMP/start/pick
e2e_open_main "$pick"
main=$E2E_MAIN

# Edit1 has the focus; Tab reaches Edit3, Edit2, then the create button.
e2e_type "$main" a
e2e_keys "$main" Tab Tab Tab KP_Enter
notice=$(e2e_wait_windows Kazeruno 2)
[ -d "$pick/a1" ] || fail "the keypad's Enter did not press the create button"
e2e_keys "$notice" KP_Enter
e2e_wait_gone "$notice"

# The focus is back on the button; two Tabs reach the list, standing on "pick",
# the last row. Reopening it must leave the list as it is, so Down finds no
# "a1" to open and the batch goes to "pick" again, where "a1" exists.
e2e_keys "$main" Tab Tab KP_Enter Down KP_Enter shift+Tab shift+Tab KP_Enter
notice=$(e2e_wait_windows Kazeruno 2)
e2e_keys "$notice" KP_Enter
e2e_wait_gone "$notice"
[ ! -e "$pick/a1/a1" ] || fail "reopening the open folder rebuilt the list"

# Up to the parent and back down: now "a1" is listed and opens.
e2e_keys "$main" Tab Tab Up KP_Enter Down KP_Enter Down KP_Enter shift+Tab shift+Tab KP_Enter
notice=$(e2e_wait_windows Kazeruno 2)
e2e_keys "$notice" KP_Enter
e2e_wait_gone "$notice"
[ -d "$pick/a1/a1" ] || fail "the keypad's Enter did not open folders in the list"
[ "$(e2e_count_folders "$E2E_TMP/start" all)" -eq 3 ] ||
    fail "unexpected folders: $(find "$E2E_TMP/start" -mindepth 1 -type d)"

# "バージョン情報" stands on the menu bar right after "テンプレート(&T)".
e2e_menu_keys "$main" t Right Return
about=$(e2e_wait_windows バージョン情報 1)
e2e_keys "$about" KP_Enter
e2e_wait_gone "$about"
kill -0 "$E2E_PID" || fail "the program ended"
echo PASS
