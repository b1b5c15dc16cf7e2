#!/usr/bin/env bash
# Starts the program at QT_SCALE_FACTOR=2, as on a 200 % desktop: the main
# window and the about window come up at twice their size, the about window's
# fixed client area exactly 452 x 310 pixels.
# With KAZERUNO_SCREENSHOT_DIR set, saves both as main-window-2x.png and
# about-window-2x.png there.
source "$(dirname "$0")/lib.sh" "$1"

e2e_start_xvfb
e2e_install_program
export QT_SCALE_FACTOR=2
e2e_open_main "$E2E_TMP/start"
main=$E2E_MAIN

# Twice the designed place would reach beyond a 1280-pixel screen.
xdotool windowmove --sync "$main" 0 0
read -r width height < <(xdotool getwindowgeometry "$main" | awk -F'[x ]' '/Geometry/ { print $(NF-1), $NF }')
[ "$width" -eq 1154 ] && [ "$height" -ge 786 ] ||
    fail "the main window is ${width}x$height, not twice 577 x 393 and its menu bar"
e2e_screenshot "$main" main-window-2x

e2e_keys "$main" alt+t Right Return
about=$(e2e_wait_windows バージョン情報 1)
geometry=$(xdotool getwindowgeometry "$about" | awk '/Geometry/ { print $2 }')
[ "$geometry" = 452x310 ] || fail "the about window is $geometry, not twice 226 x 155"
e2e_screenshot "$about" about-window-2x
echo PASS
