#!/usr/bin/env bash
# Starts the program under the dark GTK theme (Adwaita:dark through Qt's gtk3
# platform theme) and reads its labels off the screen: "先頭文字列" and
# "後尾文字列" are drawn in a light grey and "作成数" in a blue, each standing
# out from the dark window (anti-aliased text reaches a little less than its
# colour's 4.5:1, so 4:1 is asked of the drawn pixels).
# With KAZERUNO_SCREENSHOT_DIR set, saves the window as main-window-dark.png there.
source "$(dirname "$0")/lib.sh" "$1"

e2e_start_xvfb
e2e_install_program
export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
e2e_open_main "$E2E_TMP/start"
main=$E2E_MAIN

# Prints "contrast r g b" of the pixel in the area X Y W H of the shot that
# stands out most from the shot's pixel at BX BY (the window's background).
standout() {
    local shot=$1 x=$2 y=$3 w=$4 h=$5 bx=$6 by=$7 background
    background=$(convert "$shot" -crop "1x1+$bx+$by" -alpha off -depth 8 txt:- | awk -F'[(),]' 'NR == 2 { print $3, $4, $5 }')
    # Lines read "x,y: (r,g,b)  #rrggbb  srgb(…)".
    convert "$shot" -crop "${w}x${h}+$x+$y" -alpha off -depth 8 txt:- | awk -F'[(),]' -v bg="$background" '
        function lin(c) { c /= 255; return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ^ 2.4 }
        function lum(r, g, b) { return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b) }
        BEGIN { split(bg, c, " "); background = lum(c[1], c[2], c[3]); best = 1 }
        NR > 1 {
            l = lum($3, $4, $5)
            ratio = l > background ? (l + 0.05) / (background + 0.05) : (background + 0.05) / (l + 0.05)
            if (ratio > best) { best = ratio; found = $3 " " $4 " " $5 }
        }
        END { printf "%.2f %s %.3f\n", best, found, background }'
}

# The client area is the window's lowest 393 rows; the menu bar stands above it.
height=$(xdotool getwindowgeometry "$main" | awk -F'[x ]' '/Geometry/ { print $NF }')
top=$((height - 393))
shot=$E2E_TMP/shot.png
# Captures the window and reads its three labels off it; succeeds once each
# stands out from the background, the window drawn.
labels_stand_out() {
    import -window "$main" "$shot"
    read -r grey1 r1 g1 b1 background < <(standout "$shot" 8 $((top + 11)) 66 18 2 $((top + 2)))
    read -r grey2 r2 g2 b2 _ < <(standout "$shot" 8 $((top + 35)) 66 18 2 $((top + 2)))
    read -r blue r3 g3 b3 _ < <(standout "$shot" 8 $((top + 59)) 66 18 2 $((top + 2)))
    awk -v a="$grey1" -v b="$grey2" -v c="$blue" 'BEGIN { exit !(a >= 4 && b >= 4 && c >= 4) }'
}
# A window never drawn so is told apart below by what it shows.
poll labels_stand_out || true
awk -v l="$background" 'BEGIN { exit !(l < 0.1) }' ||
    fail "the window is not dark (luminance $background): the gtk3 theme did not load"
for pixel in "$grey1 $r1 $g1 $b1" "$grey2 $r2 $g2 $b2"; do
    awk -v p="$pixel" 'BEGIN { split(p, v, " "); d = v[2] - v[4]; d = d < 0 ? -d : d
                               exit !(v[1] >= 4 && d <= 16) }' ||
        fail "a label designed black does not read as light grey: contrast, colour $pixel"
done
awk -v p="$blue $r3 $g3 $b3" 'BEGIN { split(p, v, " ")
                                     exit !(v[1] >= 4 && v[4] > v[2] + 40 && v[4] > v[3] + 40) }' ||
    fail "作成数 does not read as blue: contrast, colour $blue $r3 $g3 $b3"
e2e_screenshot "$main" main-window-dark
echo PASS
