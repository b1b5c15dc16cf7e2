#!/usr/bin/env bash
# The about window closed after another program took the activation: the main
# window does not take it back. Under openbox, another X client is activated
# while the about window is open, then the about window is closed through the
# window manager (as a taskbar's close does), which leaves the activation where
# it is. Every change of the active window is recorded until the program has
# ended and openbox has let its windows go, so a late request is seen too.
source "$(dirname "$0")/lib.sh" "$1"

[ -n "$E2E_WM" ] || fail "needs KAZERUNO_E2E_WM=openbox"

e2e_start_xvfb
e2e_install_program
e2e_open_main "$E2E_TMP/start"
main=$E2E_MAIN
e2e_menu_keys "$main" t Right Return
about=$(e2e_wait_windows バージョン情報 1)
e2e_expect_active "$about"

xmessage -title other "another program" &
E2E_PIDS+=($!)
other=$(e2e_wait_windows other 1)
xdotool windowactivate --sync "$other"
e2e_expect_active "$other"

# xprop prints the active window first, then each change.
xprop -root -spy _NET_ACTIVE_WINDOW >"$E2E_TMP/active" &
E2E_PIDS+=($!)
e2e_wait_until "xprop watching the active window" test -s "$E2E_TMP/active"

wmctrl -i -c "$about"
e2e_wait_gone "$about"
# The main window closed the same way ends the program; its requests reach
# openbox before its windows go.
wmctrl -i -c "$main"
e2e_expect_clean_exit
main_unlisted() {
    ! xprop -root _NET_CLIENT_LIST | grep -qiw "$(printf '0x%x' "$main")"
}
e2e_wait_until "openbox dropping the main window from its list" main_unlisted

activated=$(sed -n 's/.*window id # //p' "$E2E_TMP/active" | sort -u | xargs printf '%d\n')
! grep -qx "$main" <<<"$activated" ||
    fail "the main window took the activation back; active windows: $(cat "$E2E_TMP/active")"
e2e_expect_active "$other"
echo PASS
