#!/usr/bin/env bash
# Opens "バージョン情報" from the menu by keyboard, finds the main window deaf to
# clicks while the about window is open, clicks the link (a recording stand-in
# for the desktop's opener stands first on the PATH), closes the window with
# Enter, and finds the main window taking input again, the keyboard focus back
# in the field that had it. The about window opens at its designed place with
# the keyboard focus on OK; under a window manager it stays the active window
# above the main window while that is clicked, and the main window is active
# again once it has closed.
# With KAZERUNO_SCREENSHOT_DIR set, saves the about window as about-window.png there.
source "$(dirname "$0")/lib.sh" "$1"

e2e_start_xvfb
e2e_install_program
e2e_install_opener

e2e_open_main "$E2E_TMP/start"
main=$E2E_MAIN

# From the parent count, Edit2, to "バージョン情報", which stands on the menu
# bar right after "テンプレート(&T)".
e2e_keys "$main" Tab Tab
e2e_menu_keys "$main" t Right Return
about=$(e2e_wait_windows バージョン情報 1)
e2e_expect_active "$about"
e2e_expect_frame_at "$about" 192 107
e2e_screenshot "$about" about-window

# The create button would make the folder "1" in the start folder.
xdotool mousemove --window "$main" 140 280 click 1
e2e_wm_settled
if [ -n "$E2E_WM" ]; then
    e2e_expect_active "$about"
    stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' | xargs printf '%d\n')
    [ "$(printf '%s\n' "$stacking" | grep -nx "$about" | cut -d: -f1)" -gt \
        "$(printf '%s\n' "$stacking" | grep -nx "$main" | cut -d: -f1)" ] ||
        fail "the main window came above the about window"
fi

# The link next: the program handles its input in turn, so once the opener is
# asked (or a notice opened), the click on the main window has had its chance.
xdotool mousemove --window "$about" 20 102 click 1
opener_asked_or_notice() {
    [ -s "$E2E_TMP/opened" ] || [ -n "$(e2e_windows Kazeruno | grep -vx "$main")" ]
}
e2e_wait_until "the opener asked for the link" opener_asked_or_notice
[ "$(e2e_count_folders "$E2E_TMP/start")" -eq 0 ] || fail "the main window took a click"
[ -z "$(e2e_windows Kazeruno | grep -vx "$main")" ] || fail "a notice opened"
[ "$(cat "$E2E_TMP/opened" 2>/dev/null)" = "https://kazeruno.example.org/" ] ||
    fail "the opener was asked: '$(cat "$E2E_TMP/opened" 2>/dev/null)'"
[ -n "$(e2e_windows バージョン情報)" ] || fail "the link closed the about window"

# Plain Return, without focusing any window first: OK has the keyboard focus.
xdotool key Return
e2e_wait_gone "$about"
e2e_expect_active "$main"

# The keyboard focus is back in the parent count, not on the menu bar: a 3
# typed now follows its 1.
e2e_type "$main" 3
xdotool mousemove --window "$main" 140 280 click 1
notice=$(e2e_wait_windows Kazeruno 2)
[ -d "$E2E_TMP/start/13" ] && [ "$(e2e_count_folders "$E2E_TMP/start")" -eq 13 ] ||
    fail "the count typed did not reach the parent count: $(ls "$E2E_TMP/start")"
e2e_keys "$notice" Return
e2e_wait_gone "$notice"
echo PASS
