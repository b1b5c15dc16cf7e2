#!/usr/bin/env bash
# During a batch, in which the program handles no event, the screen shows the window busy: the create button's caption changed, the
# window drawn disabled (the blue label "作成数" greyed), and the tooltip that
# stood over the button when it was pressed gone.
source "$(dirname "$0")/lib.sh" "$1"

# On a tmpfs where there is one: the disk would take minutes to remove them.
start=$(mktemp -d -p "$([ -w /dev/shm ] && echo /dev/shm || echo "$E2E_TMP")")
trap 'rm -rf "$start"; e2e_cleanup' EXIT

e2e_start_xvfb
e2e_install_program
# Held after 5,000 of its folders: the screen is looked at then.
e2e_hold_batch_at 5000
e2e_open_main "$start"
main=$E2E_MAIN

# 30 parents with 999 children each: 30,000 folders.
e2e_type_counts "$main" 30 999

# Counts the blue pixels of "作成数" (client 8, 59 below the menu bar) in a
# shot of the screen; prints a digest of the button's area (8, 232).
blue_in() {
    convert "$1" -crop "60x20+$((wx + 6))+$((wy + menu + 57))" +repage -fx 'b-r>0.3 ? 1 : 0' \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}
button_of() {
    convert "$1" -crop "273x81+$((wx + 8))+$((wy + 232 + menu))" +repage -depth 8 rgb:- | md5sum
}
read -r wx wy < <(xwininfo -id "$main" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}')
menu=$(($(xwininfo -id "$main" | awk '/Height:/ {print $NF}') - 393))

# The tooltip shows after a rest over the button.
xdotool mousemove --window "$main" 140 280
e2e_wait_until "a tooltip over the button" e2e_shown_window_of_type TOOLTIP >/dev/null
import -window root "$E2E_TMP/idle.png"
[ "$(blue_in "$E2E_TMP/idle.png")" -gt 10 ] || fail "作成数 is not blue while idle"

xdotool click 1
e2e_wait_held
[ "$(xdotool getwindowname "$main")" = "ただいま作成中です。しばらくお待ちください" ] ||
    fail "the busy caption was not shown during the batch"
import -window root "$E2E_TMP/busy.png"
[ "$(find "$start" -mindepth 2 -maxdepth 2 -type d | wc -l)" -lt 29970 ] ||
    fail "the batch was over when it was held"
e2e_screenshot root busy-window
[ "$(blue_in "$E2E_TMP/busy.png")" -eq 0 ] || fail "作成数 stayed blue in the disabled window"
[ "$(button_of "$E2E_TMP/idle.png")" != "$(button_of "$E2E_TMP/busy.png")" ] ||
    fail "the button looks as it did before the click"
! e2e_shown_window_of_type TOOLTIP >/dev/null || fail "the tooltip stayed on the screen"
e2e_release

notice=$(e2e_wait_windows Kazeruno 2)
[ "$(find "$start" -mindepth 1 -maxdepth 2 -type d | wc -l)" -eq 30000 ] ||
    fail "not every folder was created"
e2e_keys "$notice" Return
e2e_wait_gone "$notice"
echo PASS
