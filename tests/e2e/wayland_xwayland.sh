#!/usr/bin/env bash
# In a Wayland session that also offers an X server (XWayland) and with no
# platform chosen, the program runs through X: its window shows on XWayland's
# display, and it opens no Wayland window of its own. It starts (rewriting
# Pelutana.ini), makes a batch through the keyboard with "作成したらすぐにソフト
# を終了する" checked, and ends cleanly.
source "$(dirname "$0")/lib.sh" "$1"

e2e_start_xvfb
e2e_start_weston --xwayland
e2e_install_program
mkdir -p "$E2E_TMP/start"
e2e_start_program "$E2E_TMP/start"
# Sets main to the program's window on XWayland's display, if it shows one.
xwayland_window() {
    main=$(DISPLAY=$E2E_XWAYLAND e2e_windows Kazeruno)
    [ -n "$main" ]
}
e2e_wait_until "a window on XWayland's display" xwayland_window
[ -f "$E2E_INI" ] && [ ! -s "$E2E_INI" ] || fail "Pelutana.ini was not rewritten at the start"

# Once weston has given the new window the keyboard, Edit1 has the focus. From
# there the tab order runs Edit3, Edit2, Button1, drive box, list, CheckBox1.
e2e_wait_weston_keyboard
e2e_weston_keys Tab Tab
e2e_weston_keys 3 Tab Tab Tab Tab space shift+Tab shift+Tab shift+Tab Return
e2e_expect_clean_exit
[ "$(cd "$E2E_TMP/start" && ls | tr '\n' ' ')" = "1 2 3 " ] || fail "folders: $(ls "$E2E_TMP/start")"
printf '[option]\r\nautoclose=1\r\n\r\n' | cmp - "$E2E_INI" || fail "the option was not stored"
! grep -qE 'xdg_toplevel@[0-9]+\.set_title\("Kazeruno"\)' "$E2E_WESTON_LOG" ||
    fail "the program opened a Wayland window"
echo PASS
