#!/usr/bin/env bash
# A missing FOLDER of about 6,000 bytes: the warning box, frame included, lies
# wholly on the 1280x1024 screen, so its OK button is there to press, and
# Enter then leads on to the main window.
source "$(dirname "$0")/lib.sh" "$1"

e2e_start_xvfb
e2e_install_program
start=$E2E_TMP/start
mkdir -p "$start"

missing=$E2E_TMP
for i in $(seq 30); do missing+=/$(printf 'フォルダ%03d' "$i")$(printf 'x%.0s' $(seq 200)); done
bytes=$(printf %s "$missing" | wc -c)
[ "$bytes" -gt 6000 ] || fail "the path is only $bytes bytes long"

(cd "$start" && exec "$E2E_TMP/app/kazeruno" "$missing" 2>>"$E2E_TMP/program.log") &
E2E_PID=$!
E2E_PIDS+=("$E2E_PID")
warning=$(e2e_wait_windows 警告 1)
read -r x y w h < <(e2e_frame_geometry "$warning")
read -r sw sh < <(xwininfo -root | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w, h}')
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$sw" ] && [ $((y + h)) -le "$sh" ] ||
    fail "the warning's frame ${w}x$h at ($x, $y) leaves the ${sw}x$sh screen"
e2e_keys "$warning" Return
e2e_wait_gone "$warning"
e2e_wait_windows Kazeruno 1 >/dev/null
e2e_end_program
echo PASS
