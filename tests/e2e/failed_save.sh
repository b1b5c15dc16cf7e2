#!/usr/bin/env bash
# A folder in the place of Pelutana.ini: the start reports that the file cannot
# be written and shows the window all the same; closing reports it again and
# the program ends anyway. The error display sits in the screen's centre and,
# under a window manager, shows its title whole. Each failure is also told in
# one line on standard error, with the path and the system's reason.
source "$(dirname "$0")/lib.sh" "$1"

e2e_start_xvfb
e2e_install_program
mkdir -p "$E2E_INI" "$E2E_TMP/start"
e2e_start_program "$E2E_TMP/start"
error=$(e2e_wait_windows Kazeruno 1)
e2e_expect_centred "$error"
shown=$(e2e_shown_title_width "$error")
e2e_keys "$error" Return
e2e_wait_gone "$error"
main=$(e2e_wait_windows Kazeruno 1)
e2e_expect_title_whole "$error" "$shown" "$(e2e_title_text_reference "$main" Kazeruno)"
kill -0 "$E2E_PID" || fail "the program ended after the start error"

e2e_menu_keys "$main" t Right Right Return
# The error display opens while the window is still closing.
e2e_wait_windows Kazeruno 2 >/dev/null
error=$(e2e_windows Kazeruno | grep -vx "$main")
kill -0 "$E2E_PID" || fail "the program ended before the error was answered"
e2e_keys "$error" Return
e2e_wait_exit
[ -d "$E2E_INI" ] || fail "the folder in the file's place changed"
# The log line reads in English throughout, whatever the locale the program
# ran in: the reason as strerror gives it in the C locale (EISDIR).
reason=$(LC_ALL=C perl -MPOSIX -e 'setlocale(LC_ALL, "C"); print strerror(EISDIR)')
line="kazeruno: cannot replace '$E2E_INI': $reason"
[ "$(grep -cFx "$line" "$E2E_TMP/program.log")" -eq 2 ] ||
    fail "standard error does not hold the line for the start and the close: $line"
echo PASS
