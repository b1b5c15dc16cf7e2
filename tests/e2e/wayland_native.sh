#!/usr/bin/env bash
# In a Wayland session without X, the program runs as a Wayland client. It
# starts (rewriting Pelutana.ini) and makes a batch of 100 folders with 50
# children each through the keyboard, with "作成したらすぐにソフトを終了する"
# checked; the compositor receives the busy caption, and the window drawn
# anew, while the batch still runs, though the program handles no event
# meanwhile; and the program ends cleanly.
source "$(dirname "$0")/lib.sh" "$1"

e2e_start_xvfb
e2e_start_weston
e2e_install_program
mkdir -p "$E2E_TMP/start"
# Held after 1,000 of its 5,100 folders, while the compositor's log is read.
e2e_hold_batch_at 1000
e2e_start_program "$E2E_TMP/start"
e2e_wait_weston_log 'xdg_toplevel@[0-9]+\.set_title\("Kazeruno"\)'
[ -f "$E2E_INI" ] && [ ! -s "$E2E_INI" ] || fail "Pelutana.ini was not rewritten at the start"

# Once weston has given the new window the keyboard, Edit1 has the focus. From
# Edit2 the tab order runs Button1, drive box, list, CheckBox1, kocheck, then
# round to Edit1, Edit3, Edit2 and into the child panel: edit4, Edit5, Edit6,
# and on to Button1. Tab selects a field's whole text, so typing replaces it.
e2e_wait_weston_log 'wl_keyboard@[0-9]+\.enter'
e2e_weston_keys Tab Tab 1 0 0 Tab Tab Tab Tab space Tab space
e2e_weston_keys Tab Tab Tab Tab Tab Tab 5 0 Tab
# Return pressed and held: its release, an event that would wake Qt's Wayland
# reader (which flushes too), comes only once the batch is over.
xdotool keydown Return

e2e_wait_held
e2e_wait_weston_log 'set_title\("ただいま作成中です。しばらくお待ちください"\)'
# The new caption's frame: a commit of the window's surface after the title.
busy_frame_committed() {
    awk '/set_title\("ただいま作成中/ {titled = 1}
        titled && /wl_surface@[0-9]*\.commit\(\)/ {drawn = 1} END {exit !drawn}' "$E2E_WESTON_LOG"
}
drawn=yes
poll busy_frame_committed || drawn=
[ "$(e2e_count_folders "$E2E_TMP/start" 2)" -lt 5100 ] ||
    fail "the batch was over when it was held"
[ -n "$drawn" ] || fail "the busy window was not drawn for the compositor during the batch"
e2e_release
xdotool keyup Return
e2e_expect_clean_exit
[ "$(e2e_count_folders "$E2E_TMP/start" 2)" -eq 5100 ] ||
    fail "not every folder was created"
printf '[option]\r\nautoclose=1\r\n\r\n' | cmp - "$E2E_INI" || fail "the option was not stored"
echo PASS
