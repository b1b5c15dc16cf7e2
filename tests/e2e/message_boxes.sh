#!/usr/bin/env bash
# A refused count shows the warning box "警告", resets the field and creates
# nothing; the next press creates the folder and shows the notice "完了". Both
# boxes sit in the screen's centre, frame included, and under a window manager
# show their title whole, in English and in Japanese alike (the program's fonts
# differ with the language; the window manager's title font does not); the
# main window's frame stands at its designed place.
source "$(dirname "$0")/lib.sh" "$1"

e2e_start_xvfb
e2e_install_program

for locale in C.UTF-8 ja_JP.UTF-8; do
    E2E_PROGRAM_ENV=(env LC_ALL="$locale" LANG="$locale")
    start=$E2E_TMP/start-$locale
    e2e_open_main "$start"
    main=$E2E_MAIN
    e2e_expect_frame_at "$main" 192 117
    # The window manager draws titles in its own font, whatever the program's language.
    if [ "$locale" = C.UTF-8 ]; then
        warning_title=$(e2e_title_text_reference "$main" 警告)
        notice_title=$(e2e_title_text_reference "$main" Kazeruno)
    fi

    # Edit1 has the focus; Tab twice reaches the count field and selects its text.
    e2e_keys "$main" Tab Tab
    e2e_type "$main" 0
    xdotool mousemove --window "$main" 140 280 click 1
    warning=$(e2e_wait_windows 警告 1)
    e2e_expect_box_shown_whole "$warning" "$warning_title"
    e2e_keys "$warning" Return
    e2e_wait_gone "$warning"
    [ "$(e2e_count_folders "$start")" -eq 0 ] || fail "$locale: a refused count created folders"

    xdotool mousemove --window "$main" 140 280 click 1
    notice=$(e2e_wait_windows Kazeruno 2)
    e2e_expect_box_shown_whole "$notice" "$notice_title"
    echo "$locale: notice $(e2e_frame_geometry "$notice" | cut -d' ' -f3) px wide with its frame"
    [ -d "$start/1" ] || fail "$locale: the count was not reset to 1"
    e2e_keys "$notice" Return
    e2e_wait_gone "$notice"
    e2e_end_program
done
echo PASS
