#!/usr/bin/env bash
# With "作成したらすぐにソフトを終了する" checked, pressing "作成する" creates the
# folders, stores the option and ends the program without waiting for the
# notice; at the next start the option is checked again, and "終了(&X)" ends
# the program, storing it once more.
source "$(dirname "$0")/lib.sh" "$1"

e2e_start_xvfb
e2e_install_program
e2e_open_main "$E2E_TMP/start"
main=$E2E_MAIN
[ -f "$E2E_INI" ] && [ ! -s "$E2E_INI" ] || fail "no empty Pelutana.ini after the start"

# From Edit1 the tab order runs Edit3, Edit2, Button1, drive box, list, CheckBox1.
e2e_keys "$main" Tab Tab Tab Tab Tab Tab space
xdotool mousemove --window "$main" 140 280 click 1
e2e_wait_exit
[ -d "$E2E_TMP/start/1" ] || fail "the folder was not created"
[ "$(e2e_count_folders "$E2E_TMP/start")" -eq 1 ] || fail "not exactly one folder"
printf '[option]\r\nautoclose=1\r\n\r\n' | cmp - "$E2E_INI" || fail "option not stored as on"

e2e_open_main "$E2E_TMP/start"
main=$E2E_MAIN
# "終了(&X)" by its access key: through the menu テンプレート(&T), the keys
# after Alt+T can be lost on a loaded machine, the menu having closed again.
e2e_keys "$main" alt+x
e2e_wait_exit
printf '[option]\r\nautoclose=1\r\n\r\n' | cmp - "$E2E_INI" || fail "option not checked at the next start"
echo PASS
