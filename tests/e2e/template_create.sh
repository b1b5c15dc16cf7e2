#!/usr/bin/env bash
# Opens a target folder in the picker, chooses "「画像」を50個(&D)" from the menu by
# keyboard, presses "作成する", closes "完了", and finds 画像01 … 画像50 on disk.
# The main window's frame stands at its designed place; the notice sits in the
# screen's centre and, under a window manager, shows its title whole.
# With KAZERUNO_SCREENSHOT_DIR set, saves the main window as main-window.png there.
source "$(dirname "$0")/lib.sh" "$1"

e2e_start_xvfb
e2e_install_program
mkdir -p "$E2E_TMP/start/target"
e2e_open_main "$E2E_TMP/start"
main=$E2E_MAIN
e2e_expect_frame_at "$main" 192 117
notice_title=$(e2e_title_text_reference "$main" Kazeruno)
e2e_screenshot "$main" main-window

# Edit1 has the focus: Tab to the folder list (Edit3, Edit2, Button1, drive box,
# list), move the highlight to the only subfolder and open it.
e2e_keys "$main" Tab Tab Tab Tab Tab Down Return
e2e_menu_keys "$main" t d
xdotool mousemove --window "$main" 140 280 click 1
notice=$(e2e_wait_windows Kazeruno 2)
e2e_expect_box_shown_whole "$notice" "$notice_title"
[ "$(e2e_count_folders "$E2E_TMP/start/target")" -eq 50 ] || fail "not 50 folders in target"
for i in $(seq -w 1 50); do
    [ -d "$E2E_TMP/start/target/画像$i" ] || fail "画像$i missing"
done
[ "$(e2e_count_folders "$E2E_TMP/start")" -eq 1 ] || fail "folders outside the target"
e2e_keys "$notice" Return
e2e_wait_gone "$notice"
kill -0 "$E2E_PID" || fail "the program ended after the notice"
echo PASS
