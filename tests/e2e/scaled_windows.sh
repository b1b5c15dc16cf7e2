#!/usr/bin/env bash
# Starts the program at QT_SCALE_FACTOR=2, as on a 200 % desktop: the main
# window and the about window come up at twice their size, the about window's
# fixed client area exactly 452 x 310 pixels. Twice the main window's designed
# place would reach beyond the 1280 x 1024 screen: it opens moved just enough
# to lie on it whole, frame included; the about window fits where designed.
# With KAZERUNO_SCREENSHOT_DIR set, saves both as main-window-2x.png and
# about-window-2x.png there.
source "$(dirname "$0")/lib.sh" "$1"

e2e_start_xvfb
e2e_install_program
export QT_SCALE_FACTOR=2
e2e_open_main "$E2E_TMP/start"
main=$E2E_MAIN

# Fails unless window ID's frame lies wholly on the screen, touching the
# right and bottom edges when EDGES says so.
expect_on_screen() {
    local x y w h
    read -r x y w h < <(e2e_frame_geometry "$1")
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1280 ] && [ $((y + h)) -le 1024 ] ||
        fail "window $1: frame ${w}x$h at ($x, $y) is not wholly on the screen"
    # Moved the least distance: against the edges it crossed, within rounding.
    [ "${2:-}" != edges ] || { [ $((x + w)) -ge 1278 ] && [ $((y + h)) -ge 1022 ]; } ||
        fail "window $1: frame ${w}x$h at ($x, $y) moved further than it needed"
}

# Whether window ID's frame ends within the screen's right and bottom edges.
within_screen() {
    local x y w h
    read -r x y w h < <(e2e_frame_geometry "$1")
    [ $((x + w)) -le 1280 ] && [ $((y + h)) -le 1024 ]
}
# Once moved onto the screen; one left beyond it is told apart below.
poll within_screen "$main" || true
expect_on_screen "$main" edges
read -r width height < <(xdotool getwindowgeometry "$main" | awk -F'[x ]' '/Geometry/ { print $(NF-1), $NF }')
[ "$width" -eq 1154 ] && [ "$height" -ge 786 ] ||
    fail "the main window is ${width}x$height, not twice 577 x 393 and its menu bar"
e2e_screenshot "$main" main-window-2x

e2e_menu_keys "$main" t Right Return
about=$(e2e_wait_windows バージョン情報 1)
geometry=$(xdotool getwindowgeometry "$about" | awk '/Geometry/ { print $2 }')
[ "$geometry" = 452x310 ] || fail "the about window is $geometry, not twice 226 x 155"
expect_on_screen "$about"
e2e_expect_frame_at "$about" 384 214
e2e_screenshot "$about" about-window-2x
echo PASS
